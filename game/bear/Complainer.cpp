#include "game/bear/Complainer.h"

#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"

REGISTER_COMPONENT(Complainer, SceneComponent) {
    t.Field("control", &Complainer::control).Required();
    t.Field("bear", &Complainer::bear).Required();
    t.Field("raycaster", &Complainer::raycaster).Required();
    t.Field("fruit", &Complainer::fruit).Required();
    t.Method("Complain", &Complainer::Complain);
}

void Complainer::Start() {
    StartSequence(_PeriodicallyComplain());
}

// A complaint cut short (the player led the bear away, so the next step's animation never
// completed) would leave idleBlocked set for good once its blocker is gone: the bear would
// never settle into its idle loop again.
void Complainer::OnDestroy() {
    // At a scene's unload the bear may go first: then there is nothing left to set right.
    if (!_complaining || !bear || !control || !control->walk) return;
    RigState* state = bear->State();
    state->complete.Remove(this, &Complainer::Sit);
    state->complete.Remove(this, &Complainer::Cry);
    state->complete.Remove(this, &Complainer::Idle);
    control->walk->idleBlocked = false;
    _complaining = false;
}

Sequence Complainer::_PeriodicallyComplain() {
    for (;;) {
        co_await WaitSeconds(Engine::Get().Rand().Range(3.0f, 3.5f));
        Complain();
    }
}

void Complainer::Complain() {
    if (!raycaster->isBlocked || !fruit->dragging) return;
    // The walk must not turn the complaint's "sit" into the idle loop.
    control->walk->idleBlocked = true;
    _complaining = true;
    _bear = bear->State();
    _bear->SetAnimation(0, "blocked scratch", false);
    _bear->complete.Add(this, &Complainer::Sit);
}

void Complainer::Sit(AnimationEntry* entry) {
    if (entry->name != "blocked scratch") return;
    _bear->complete.Remove(this, &Complainer::Sit);
    _bear->SetAnimation(0, "sit", false);
    _bear->complete.Add(this, &Complainer::Cry);
}

void Complainer::Cry(AnimationEntry* entry) {
    if (entry->name != "sit") return;
    _bear->complete.Remove(this, &Complainer::Cry);
    _bear->SetAnimation(0, "blocked", false);
    _bear->complete.Add(this, &Complainer::Idle);
}

void Complainer::Idle(AnimationEntry* entry) {
    if (entry->name != "blocked") return;
    _bear->complete.Remove(this, &Complainer::Idle);
    _bear->SetAnimation(0, "idle_sit", false);
    control->walk->idleBlocked = false;
    _complaining = false;
}
