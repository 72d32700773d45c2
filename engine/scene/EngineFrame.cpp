// The frame: one dispatcher owns the order of every pass (see RunFrame).
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace {
// A frame much longer than the physics step (a stall, a tiny step) runs at most this many
// steps and drops the rest of its time: the game slows down instead of falling ever
// further behind.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

void Engine::JoinLists() {
    if (_joining.empty()) return;
    for (SceneComponent* c : _joining) {
        // Type 0 (not built by MakeComponent) overrides nothing.
        if (!c->IsAlive() || c->_hookType == 0) continue;
        const auto& runs = SceneComponent::s_hookTypes[c->_hookType];
        for (int kind = 0; kind < SceneComponent::kHookKinds; ++kind)
            if (runs.run[kind]) _lists[kind].Add(c);
    }
    _joining.clear();
}

void Engine::RunHook(SceneComponent::HookKind kind, float dt) {
    JoinLists();
    _lists[kind].Run(dt);
}

void Engine::FixedSteps() {
    _accumulator += frameTime;
    for (int steps = 0; _accumulator + kStepSlack >= fixedTime; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            _accumulator = 0;
            break;
        }
        _accumulator -= fixedTime;
        _step = fixedTime.Single();
        RunHook(SceneComponent::kFixedHook);
        if (_world) _world->FixedStep(static_cast<float>(fixedTime));
        _step = frameTime.Single();
    }
}

void Engine::PointerHandlers() {
    bool down = _input.PointerDown(), up = _input.PointerUp();
    if (!down && !up) return;
    Vec2 pos = _input.PointerPosition();
    if (pointerOverControl && pointerOverControl(pos)) {
        if (down) _pressed.Reset();
        return;
    }
    SceneObject* hit = pickObject ? pickObject(pos) : nullptr;
    if (down) {
        _pressed = hit;
        if (hit)
            for (auto& c : hit->_components)
                if (c->_created && c->Runnable()) c->OnPressed();
    }
    if (up) {
        SceneObject* pressed = _pressed.Get();
        _pressed.Reset();
        if (hit && hit == pressed && hit->IsAlive())
            for (auto& c : hit->_components)
                if (c->_created && c->Runnable()) c->OnTapped();
    }
}

void Engine::UpdatePass() {
    // Start runs before the first Update of every component that became active.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        SceneComponent* c = _startQueue[i];
        if (!c->IsAlive() || c->_started || !c->IsActiveAndEnabled() ||
            c->Object()->PendingDestroy()) {
            continue;
        }
        c->_started = true;
        c->RefreshRunnable();
        c->Start();
    }
    // Whatever did not start is not active yet: it queues again when it becomes active.
    for (SceneComponent* c : _startQueue)
        if (c->IsAlive()) c->_startQueued = false;
    _startQueue.clear();
    RunHook(SceneComponent::kUpdateHook);
}

void Engine::AnimationPass() {
    RunHook(SceneComponent::kAnimationHook, static_cast<float>(frameTime));
}

void Engine::LatePass() {
    RunHook(SceneComponent::kLateHook);
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    CompactLists();
    if (!_persistent->_graveyard.empty()) CollectGraveyards(*_persistent);
    if (!_current->_graveyard.empty()) CollectGraveyards(*_current);
    SwitchScene();
}

void Engine::RunFrame() {
    _now = static_cast<double>(_frame) * frameTime;
    Trace::SetClock(_frame, _now);
    SequenceScheduler::SetCurrent(&_sequences);
    _sequences.BeginFrame(_now, _frame, frameTime);
    FixedSteps();
    PointerHandlers();
    UpdatePass();
    _sequences.ResumeDue();
    AnimationPass();
    LatePass();
    EndOfFrame();
    ++_frame;
}
