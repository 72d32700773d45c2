#include "engine/scene/HookList.h"

#include <algorithm>

void HookList::Add(SceneComponent* c) {
    _entries.push_back(c);
    ++SceneComponent::s_runChanges[_kind];
}

void HookList::Compact() {
    // A pass running under a scene replaced at once goes on entry by entry.
    if (std::erase_if(_entries, [](SceneComponent* c) { return !c->IsAlive(); }))
        ++SceneComponent::s_runChanges[_kind];
}

void HookList::Plan() {
    _stretches.clear();
    // Room for as many stretches as entries, taken while the list grows, not mid-pass.
    if (_stretches.capacity() < _entries.capacity()) _stretches.reserve(_entries.capacity());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const SceneComponent* c = _entries[i];
        if (!c->_runnable) continue;
        if (!_stretches.empty() && _stretches.back().end == i &&
            _stretches.back().type == c->_hookType) {
            ++_stretches.back().end;
        } else {
            const auto& hooks = SceneComponent::s_hookTypes[c->_hookType];
            auto at = static_cast<uint32_t>(i);
            _stretches.push_back(
                Stretch{hooks.run[_kind], hooks.call[_kind], at, at + 1, c->_hookType});
        }
    }
    _planned = SceneComponent::s_runChanges[_kind];
}

void HookList::Run(float dt) {
    if (_planned != SceneComponent::s_runChanges[_kind]) Plan();
    for (const Stretch& s : _stretches) {
        size_t next = s.end;
        if (s.end - s.begin == 1)
            s.call(_entries[s.begin], dt);
        else
            next = s.run(_entries, s.begin, s.end, dt);
        if (_planned != SceneComponent::s_runChanges[_kind]) return RunChecked(next, dt);
    }
}

// Indexed and re-reading the list: a hook that replaces the scene at once compacts it
// under the loop, and the pass goes on at the next index of what is left.
void HookList::RunChecked(size_t i, float dt) {
    for (; i < _entries.size(); ++i) {
        SceneComponent* c = _entries[i];
        if (c->_runnable) SceneComponent::s_hookTypes[c->_hookType].call[_kind](c, dt);
    }
}
