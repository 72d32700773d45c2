#include "engine/scene/SceneComponent.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SceneComponent, void) {}

const std::string& Contact::OtherTag() const {
    static const std::string none;
    return other ? other->tag : none;
}

void SceneComponent::RefreshRunnable() {
    _runnable = !_destroyed && _started && _enabled && _object && _object->ActiveInHierarchy();
}

void SceneComponent::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshRunnable();
    if (!_created || !_object || !_object->ActiveInHierarchy() || _pendingDestroy) return;
    if (enabled) {
        OnEnable();
        Engine::Get().QueueStart(this);
    } else {
        OnDisable();
    }
}

bool SceneComponent::IsActiveAndEnabled() const {
    return _enabled && _object && _object->ActiveInHierarchy();
}

SequenceHandle SceneComponent::StartSequence(Sequence seq) {
    return Engine::Get().Sequences().Start(this, std::move(seq));
}

void SceneComponent::StopSequences() { Engine::Get().Sequences().StopAll(this); }
