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
        if (!c->IsAlive()) continue;
        if (c->_hooks & SceneComponent::kUpdate) _lists[kUpdateList].push_back(c);
        if (c->_hooks & SceneComponent::kFixed) _lists[kFixedList].push_back(c);
        if (c->_hooks & SceneComponent::kLate) _lists[kLateList].push_back(c);
        if (c->_hooks & SceneComponent::kAnimation) _lists[kAnimationList].push_back(c);
    }
    _joining.clear();
}

// Indexed: a hook that replaces the scene at once compacts this list under the loop.
template <class Call>
void Engine::RunHook(int l, Call call) {
    JoinLists();
    auto& list = _lists[l];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Runnable()) call(list[i]);
}

void Engine::FixedSteps() {
    _accumulator += frameTime;
    for (int steps = 0; _accumulator + kStepSlack >= fixedTime; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            _accumulator = 0;
            break;
        }
        _accumulator -= fixedTime;
        _inFixed = true;
        RunHook(kFixedList, [](SceneComponent* c) { c->FixedUpdate(); });
        if (_world) _world->FixedStep(static_cast<float>(fixedTime));
        _inFixed = false;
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
    RunHook(kUpdateList, [](SceneComponent* c) { c->Update(); });
}

void Engine::AnimationPass() {
    float dt = static_cast<float>(frameTime);
    RunHook(kAnimationList, [dt](SceneComponent* c) { c->AdvanceAnimation(dt); });
}

void Engine::LatePass() {
    RunHook(kLateList, [](SceneComponent* c) { c->LateUpdate(); });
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
