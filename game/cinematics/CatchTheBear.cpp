/*
 * A chain of completions drives the scene: the scare leads to the run, the arrival to a second
 * scare, that to the blocked pose and a delayed restart. WalkTowards moves the bear along x while
 * _GoUp sets its height. Each handler takes itself off its list, since the rig's and the walk's
 * lists are used again further on.
 */
#include "game/cinematics/CatchTheBear.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/rig/RigAnimation.h"
#include "game/cinematics/Cazador.h"
#include "game/core/Util.h"
#include "game/level/LevelRestarter.h"

namespace {
void CheckDoor(CatchTheBear& c, const ContentReport& report) {
    CheckAnimatorParameter(c.door.Get(), "speed", ParamKind::Float, "door", report);
}
}  // namespace

REGISTER_COMPONENT(CatchTheBear, Cinematic) {
    t.Field("cazador", &CatchTheBear::cazador).Required();
    t.Field("_blocked", &CatchTheBear::_blocked);
    t.Field("bear", &CatchTheBear::bear).Required();
    t.Field("jailedTarget", &CatchTheBear::jailedTarget).Required();
    t.Field("reflexionWait", &CatchTheBear::reflexionWait);
    t.Field("checkpoint", &CatchTheBear::checkpoint);
    t.Field("door", &CatchTheBear::door).Required();
    t.Check(&CheckDoor);
}

void CatchTheBear::OnTriggerEnter(const Contact& contact) {
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    // Set before anything starts, so that a second contact cannot run the scene again.
    _blocked = true;
    cazador->CatchTheBear();
    Execute(nullptr);
}

void CatchTheBear::Execute(BearControl*) {
    RaiseStart();
    // Keeps the walk from moving the bear or replacing the scare animation until Run enables it
    // again.
    bear->walk->SetEnabled(false);
    SetBars(true);
    RigAnimation* rig = bear->Object()->GetComponent<RigAnimation>();
    _bear = rig->State();
    _bear->SetAnimation(0, "scare 2", false);
    _bear->complete.Add(this, &CatchTheBear::Run);
    rig->sortingOrder = 12;
}

void CatchTheBear::Run(AnimationEntry* entry) {
    // Completions of other animations are passed over, and the handler stays listed for the right
    // one.
    if (entry->name != "scare 2") return;
    _bear->complete.Remove(this, &CatchTheBear::Run);
    WalkTowards* walk = bear->walk.Get();
    walk->SetEnabled(true);
    walk->lockAnimation = true;
    // Set by hand because StartRunning does nothing under lockAnimation. The flag gives the bear
    // its running speed and lets Stop raise onArrive at the cage.
    walk->isRunning = true;
    _bear->SetAnimation(0, "run", true);
    WalkBearTo(bear.Get(), jailedTarget.Get(), &CatchTheBear::HandleArrival);
    StartSequence(_GoUp());
}

// Waits a second, then raises the bear over three more: from height 0 to a target at 2, it is at 1
// after 1.5 seconds of lifting.
Sequence CatchTheBear::_GoUp() {
    SceneObject* body = bear->Object();
    float start = body->Position().y;
    constexpr float kTotal = 3;
    float elapsed = 0;
    co_await WaitSeconds(1);
    while (elapsed <= kTotal) {
        elapsed += Time::DeltaTime();
        Util::SetPosY(body, Mathf::Lerp(start, jailedTarget->Position().y, elapsed / kTotal));
        co_await NextFrame();
    }
}

void CatchTheBear::HandleArrival() {
    // The animation lock is still on, so Stop would raise onArrive again in later steps.
    bear->walk->onArrive.Remove(this, &CatchTheBear::HandleArrival);
    door->SetFloat("speed", 1);
    // Run is off the list by now, so the end of this second scare goes to Sit and does not start
    // another run.
    _bear->SetAnimation(0, "scare 2", false);
    _bear->complete.Add(this, &CatchTheBear::Sit);
}

void CatchTheBear::Sit(AnimationEntry*) {
    _bear->complete.Remove(this, &CatchTheBear::Sit);
    _bear->SetAnimation(0, "blocked", false);
    StartSequence(_EventuallyGameOver());
}

Sequence CatchTheBear::_EventuallyGameOver() {
    co_await WaitSeconds(reflexionWait);
    // Without a restarter in the scene the bear stays in the cage.
    if (LevelRestarter* restarter = LevelRestarter::Instance()) restarter->Restart(checkpoint);
}
