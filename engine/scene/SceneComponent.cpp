/*
 * Keeps a component's cached runnable flag in step with its state, and counts each flip so that
 * HookList plans its stretches again. Callback connections are tied to the component's life, and
 * sequences go to the engine's scheduler.
 */
#include "engine/scene/SceneComponent.h"

#include <unordered_map>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SceneComponent, void) {}

namespace {
using SubscriptionTable =
    std::unordered_map<const SceneComponent*, std::vector<CallbackConnection>>;
// Never torn down: a component freed by a static's destructor still finds it.
SubscriptionTable& Subscriptions() {
    static auto* table = new SubscriptionTable;
    return *table;
}
}  // namespace

SceneComponent::~SceneComponent() {
    DropSubscriptions();
}

void SceneComponent::KeepSubscription(CallbackConnection connection) {
    _subscribed = true;
    Subscriptions()[this].push_back(std::move(connection));
}

void SceneComponent::DropSubscriptions() {
    // Makes a second call harmless: RetireSubtree drops the connections first, the destructor
    // calls again later.
    if (!_subscribed) return;
    _subscribed = false;
    Subscriptions().erase(this);
}

const std::string& Contact::OtherTag() const {
    // Static, so the returned reference stays valid when there is no other object.
    static const std::string none;
    return other ? other->tag : none;
}

void SceneComponent::RefreshRunnable() {
    bool runnable = !_destroyed && _started && _enabled && _object && _object->ActiveInHierarchy();
    // An unchanged result must not count: disabling a component that has not started leaves false
    // as false, and plans stay valid.
    if (runnable == _runnable) return;
    _runnable = runnable;
    // Only the passes of the hooks the type overrides plan with it.
    if (_hookType == 0) return;
    const HookRuns& runs = s_hookTypes[_hookType];
    for (int kind = 0; kind < kHookKinds; ++kind)
        if (runs.run[kind]) ++s_runChanges[kind];
}

void SceneComponent::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshRunnable();
    // Without an active object only the flag is stored, and no hook runs here.
    if (!_created || !_object || !_object->ActiveInHierarchy() || _pendingDestroy) return;
    if (enabled) {
        OnEnable();
        Engine::Get().QueueStart(this);
    } else {
        OnDisable();
    }
}

bool SceneComponent::IsActiveAndEnabled() const {
    // Ignores _started, unlike Runnable(), so UpdatePass can use it to pick what to start.
    return _enabled && _object && _object->ActiveInHierarchy();
}

SequenceHandle SceneComponent::StartSequence(Sequence seq) {
    return Engine::Get().Sequences().Start(this, std::move(seq));
}

void SceneComponent::StopSequences() {
    Engine::Get().Sequences().StopAll(this);
}
