/*
 * Plays a one-way failure scene. A trigger contact with the bear starts a walk to the target,
 * arrival starts the fall animation and a delayed burst of the cover side by side, and the end of
 * the fall leads, after a pause, to a level restart. Each callback removes itself before the next
 * stage begins, and the scene ends in the restart without raising a finish.
 */
#include "game/cinematics/LeavesTrap.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(LeavesTrap, Cinematic) {
    t.Field("bear", &LeavesTrap::bear).Required();
    t.Field("coverhole", &LeavesTrap::coverhole).Required();
    t.Field("leaves", &LeavesTrap::leaves).Required();
    t.Field("target", &LeavesTrap::target).Required();
    t.Field("reflexionWait", &LeavesTrap::reflexionWait);
    t.Field("trapExplodeWait", &LeavesTrap::trapExplodeWait);
    t.Field("checkpoint", &LeavesTrap::checkpoint);
    t.Field("fall", &LeavesTrap::fall).Required();
}

void LeavesTrap::Start() {
    _bear = bear->Object()->GetComponent<RigAnimation>()->State();
}

void LeavesTrap::OnTriggerEnter(const Contact& contact) {
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    Execute(nullptr);
    _blocked = true;
}

void LeavesTrap::Execute(BearControl*) {
    RaiseStart();
    WalkBearTo(bear.Get(), target.Get(), &LeavesTrap::HandleArrival);
}

// May run inside WalkBearTo itself when the bear already stands at the target, so it cannot count
// on a frame having passed since Execute.
void LeavesTrap::HandleArrival() {
    bear->walk->onArrive.Remove(this, &LeavesTrap::HandleArrival);
    // Replaces the "sit" the walk has just set.
    _bear->SetAnimation(0, "fall", false);
    _bear->complete.Add(this, &LeavesTrap::HandleFallCompleted);
    StartSequence(_TrapExplode());
}

// Runs alongside the fall: with the default wait the cover opens 0.5 s after arrival, whatever the
// animation's length.
Sequence LeavesTrap::_TrapExplode() {
    co_await WaitSeconds(trapExplodeWait);
    coverhole->SetFloat("trap", 1);
    leaves->Play();
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        audio->speaker->PlayOneShot(fall, 1);
}

void LeavesTrap::HandleFallCompleted(AnimationEntry*) {
    _bear->complete.Remove(this, &LeavesTrap::HandleFallCompleted);
    StartSequence(_HandleFallCompleted());
}

Sequence LeavesTrap::_HandleFallCompleted() {
    co_await WaitSeconds(reflexionWait);
    if (LevelRestarter* restarter = LevelRestarter::Instance()) restarter->Restart(checkpoint);
}
