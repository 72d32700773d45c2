#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/CallbackList.h"
#include "engine/foundation/Entity.h"
#include "engine/reflect/Registry.h"
#include "engine/seq/SequenceScheduler.h"

class SceneObject;
class Scene;

// What a contact handler learns about the other side.
struct Contact {
    SceneObject* other = nullptr;
    SceneComponent* otherCollider = nullptr;
    const std::string& OtherTag() const;
};

// Declares a component type's name inside its class.
#define COMPONENT_TYPE(T)                            \
    static const char* TypeName() {                  \
        return #T;                                   \
    }                                                \
    const char* ComponentTypeName() const override { \
        return #T;                                   \
    }                                                \
    const TypeInfo* Type() const override {          \
        return Registry::InfoOf<T>();                \
    }

// A behaviour attached to a SceneObject.
//
// The engine calls the hooks below; each says when it runs in the frame (the order of the
// frame is Engine::RunFrame's), in what order among components, and what it may do.
// Common to all of them:
// - Among components, hooks run in creation order (the order objects were loaded or
//   created, then the order of components on the object).
// - Any hook may destroy objects: they leave at the end of this frame, so the rest of the
//   frame's hooks still reach them; then OnDisable and OnDestroy run, their sequences end
//   and no further hook, contact or tap arrives.
// - Any hook may create objects (Instantiate, CreateObject): their OnCreate and OnEnable
//   run at once, inside the caller; Start runs at the next start pass (this frame's if the
//   creating hook runs before the per-frame pass, otherwise the next frame's), and no
//   per-frame hook reaches them before their Start.
// - Any hook may ask for a scene load: the scene is replaced at the end of the frame, after
//   every hook of this frame has run.
// - Any hook may start a sequence: its first step runs at once, inside the hook; later
//   steps run in the sequence pass (after the per-frame hooks), in the order the
//   sequences were started.
// Update, FixedUpdate, LateUpdate and AdvanceAnimation reach only the component types that
// override them (known when the component is built); an override that also calls the
// base's stays subscribed.
class SceneComponent : public Entity {
public:
    ~SceneComponent() override;
    static const char* TypeName() { return "SceneComponent"; }
    virtual const char* ComponentTypeName() const { return "SceneComponent"; }
    // The registered type; null for a class that is not registered.
    virtual const TypeInfo* Type() const { return Registry::InfoOf<SceneComponent>(); }

    SceneObject* Object() const { return _object; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }
    // Alive, started, enabled and on an active object.
    bool Runnable() const { return _runnable; }

    // Runs the sequence's first step now; the handle stops that one sequence or tells
    // whether it still runs.
    SequenceHandle StartSequence(Sequence seq);
    void StopSequences();

    template <class T>
    T* GetComponent() const;

    // Adds the pair to a list for as long as this component lives: the engine takes it
    // out when the component goes (after OnDestroy). For lists that outlive the
    // component, such as process-wide ones.
    template <class T, class... Args>
    void Subscribe(CallbackList<Args...>& list, void (T::*method)(Args...)) {
        KeepSubscription(list.Connect(static_cast<T*>(this), method));
    }

    // References the component holds outside its registered fields (callback lists inside
    // members), so that destroyed objects holding only each other can be freed.
    virtual void VisitHeldReferences(const std::function<void(const RefBase&)>&) const {}

    // ---- lifecycle ----
    // Once, when the component's object first becomes active in a scene (at install for a
    // loaded scene, once every object and field is set; at once for code-made ones).
    virtual void OnCreate() {}
    // After OnCreate, and whenever the component or its object is switched back on.
    virtual void OnEnable() {}
    // When the component or its object is switched off, and before OnDestroy. Switching
    // the object off also ends the sequences of its components; disabling only the
    // component does not.
    virtual void OnDisable() {}
    // Once, before the first per-frame hook, in the start pass at the beginning of the
    // per-frame pass of the first frame in which the component is enabled and active.
    virtual void Start() {}
    // At the end of the frame of the Destroy (or when its scene unloads), after OnDisable;
    // the component stays readable for references afterwards.
    virtual void OnDestroy() {}

    // ---- frame hooks ----
    // Each frame, after the start pass, for started, enabled, active components.
    virtual void Update() {}
    // Each physics step, before Box2D steps (zero or more times a frame, before taps and
    // Update); Time::DeltaTime() is the fixed step here.
    virtual void FixedUpdate() {}
    // Each frame after the sequence pass: rigs and animators advance by `dt`; their
    // completion, event and pose callbacks run from here.
    virtual void AdvanceAnimation(float dt) { (void)dt; }
    // Each frame after every animation has advanced.
    virtual void LateUpdate() {}

    // ---- contacts ----
    // Delivered after the physics step that found them, never inside Box2D, to every
    // started, enabled component of each side's object. Both sides are looked up again
    // before each call, so a side destroyed or switched off by an earlier handler gets
    // nothing more. Handlers may create and destroy bodies and switch colliders off; the
    // change applies before the next step.
    // A pair with a trigger: OnTriggerEnter on both sides when they start to overlap.
    // There is no trigger stay or exit.
    virtual void OnTriggerEnter(const Contact&) {}
    // Two solid colliders: entry when they start to touch, a stay for every later step
    // while they touch (none in the step of the entry), and an exit when they part or one
    // of them is switched off or goes.
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}

    // ---- pointer ----
    // After the physics steps, before Update: to every started component of the object
    // whose collider is under the pointer when it goes down (not over an on-screen
    // control).
    virtual void OnPressed() {}
    // When the pointer comes up over the same object it went down on.
    virtual void OnTapped() {}

    // The frame hooks, in the order of the engine's per-hook lists.
    enum HookKind : uint8_t { kUpdateHook, kFixedHook, kLateHook, kAnimationHook, kHookKinds };

private:
    friend class SceneObject;
    friend class Engine;
    friend class HookList;
    template <class T>
    friend std::unique_ptr<SceneComponent> MakeComponent();
    // Runs hook `kind` on entries [i, end), all of one type and runnable when the pass
    // began, and returns the index after the last one run. Made per type, so that the call
    // knows the exact type: no virtual dispatch, and a small hook is inlined into the loop.
    // Stops early after a hook that changed which components run (see s_runChanges).
    using HookRun = size_t (*)(const std::vector<SceneComponent*>& entries, size_t i, size_t end,
                               float dt);
    // Runs the hook of one component of the type: for a stretch of one, without the loop.
    using HookCall = void (*)(SceneComponent* c, float dt);
    // The hooks a component type overrides; null where it does not.
    struct HookRuns {
        HookRun run[kHookKinds] = {};
        HookCall call[kHookKinds] = {};
        template <class T, HookKind kind>
        void Subscribe() {
            run[kind] = &RunOf<T, kind>;
            call[kind] = &CallOf<T, kind>;
        }
    };
    // Type 0 overrides nothing (a component not built by MakeComponent); the others are
    // added by MakeComponent, one per type.
    static std::vector<HookRuns> s_hookTypes;
    // Per hook, counts the changes of the list and of the runnable flags of the types in
    // it: a pass that sees its count unchanged after a hook knows that the stretches it
    // planned still hold. An integer that a hook storing floats cannot touch, so that the
    // compiler drops the check from the loop of a small inlined hook.
    static inline uint64_t s_runChanges[kHookKinds] = {};
    template <class T>
    static uint32_t HookTypeOf();
    template <class T, HookKind kind>
    static void CallOf(SceneComponent* c, float dt) {
        // The exact type: MakeComponent made it.
        T* t = static_cast<T*>(c);
        if constexpr (kind == kUpdateHook) t->T::Update();
        if constexpr (kind == kFixedHook) t->T::FixedUpdate();
        if constexpr (kind == kLateHook) t->T::LateUpdate();
        if constexpr (kind == kAnimationHook) t->T::AdvanceAnimation(dt);
    }
    template <class T, HookKind kind>
    static size_t RunOf(const std::vector<SceneComponent*>& entries, size_t i, size_t end,
                        float dt);
    // Small, so that a pass over many small components walks few cache lines: the flags
    // fill the padding after Entity's, and the few components that subscribe keep their
    // connections in a table of their own.
    bool _runnable = false;
    bool _enabled : 1 = true;
    bool _created : 1 = false;
    bool _started : 1 = false;
    bool _startQueued : 1 = false;
    bool _pendingDestroy : 1 = false;
    bool _listed : 1 = false;
    bool _subscribed : 1 = false;
    SceneObject* _object = nullptr;
    uint32_t _hookType = 0;  // index in s_hookTypes
    void RefreshRunnable();
    void KeepSubscription(CallbackConnection connection);
    void DropSubscriptions();
};

// Constant-initialised, so that it is there for components built during static setup.
inline std::vector<SceneComponent::HookRuns> SceneComponent::s_hookTypes;

template <class T, SceneComponent::HookKind kind>
size_t SceneComponent::RunOf(const std::vector<SceneComponent*>& entries, size_t i, size_t end,
                             float dt) {
    const uint64_t changes = s_runChanges[kind];
    while (i < end) {
        CallOf<T, kind>(entries[i++], dt);
        // The rest of the stretch may have stopped running, or the list been compacted.
        if (s_runChanges[kind] != changes) break;
    }
    return i;
}

// The frame hooks T overrides, itself or through a base; an override that also calls the
// base's stays subscribed.
template <class T>
uint32_t SceneComponent::HookTypeOf() {
    static const uint32_t type = [] {
        using S = SceneComponent;
        HookRuns runs;
        if (!std::is_same_v<decltype(&T::Update), void (S::*)()>) runs.Subscribe<T, kUpdateHook>();
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (S::*)()>)
            runs.Subscribe<T, kFixedHook>();
        if (!std::is_same_v<decltype(&T::LateUpdate), void (S::*)()>)
            runs.Subscribe<T, kLateHook>();
        if (!std::is_same_v<decltype(&T::AdvanceAnimation), void (S::*)(float)>)
            runs.Subscribe<T, kAnimationHook>();
        if (s_hookTypes.empty()) s_hookTypes.emplace_back();
        s_hookTypes.push_back(runs);
        return static_cast<uint32_t>(s_hookTypes.size() - 1);
    }();
    return type;
}

template <class T>
std::unique_ptr<SceneComponent> MakeComponent() {
    static_assert(std::is_base_of_v<SceneComponent, T>);
    auto c = std::make_unique<T>();
    c->_hookType = SceneComponent::HookTypeOf<T>();
    return c;
}
