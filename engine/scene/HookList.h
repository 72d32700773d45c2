#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/SceneComponent.h"

// The components reached by one frame hook, in the order they joined, and the pass over
// them. The pass runs stretches planned beforehand: consecutive entries of one type that
// are all runnable, each run by its type's own loop with no check per entry. Any change
// of which components run (a runnable flag, the list itself) makes the plan stale; a hook
// that makes such a change ends its stretch, and the rest of that pass checks each entry
// as it reaches it, so every hook still sees the list as it is at its turn.
class HookList {
public:
    explicit HookList(SceneComponent::HookKind kind) : _kind(kind) {}
    void Add(SceneComponent* c);
    // Drops destroyed components, keeping the order of the others.
    void Compact();
    void Run(float dt);
    size_t Size() const { return _entries.size(); }

private:
    struct Stretch {
        // The type's loop and its call of one, taken from its hooks when planned.
        SceneComponent::HookRun run;
        SceneComponent::HookCall call;
        uint32_t begin, end, type;
    };
    void Plan();
    // The rest of a pass whose plan went stale, from entry `i`.
    void RunChecked(size_t i, float dt);
    SceneComponent::HookKind _kind;
    std::vector<SceneComponent*> _entries;
    std::vector<Stretch> _stretches;
    uint64_t _planned = ~uint64_t{0};  // s_runChanges when planned
};
