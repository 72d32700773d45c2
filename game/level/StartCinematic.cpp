/*
 * Plays the level's opening as a chain of callbacks: Execute starts the climb, its completion
 * starts the walk, and the arrival runs Finish, which seats the bear and reports the end. When the
 * LevelRestarter says the level was restarted, Start only makes the bear visible.
 */
#include "game/level/StartCinematic.h"

#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"
#include "game/level/LevelRestarter.h"

REGISTER_COMPONENT(StartCinematic, Cinematic) {
    t.Field("animations", &StartCinematic::animations);
    t.Field("bear", &StartCinematic::bear);
    t.Field("walkingTime", &StartCinematic::walkingTime);
    t.Field("elapsed", &StartCinematic::elapsed);
    t.Field("walkTarget", &StartCinematic::walkTarget);
}

void StartCinematic::Start() {
    // Without a restart keeper in the scene this is the first entry.
    LevelRestarter* restarter = LevelRestarter::Instance();
    if (restarter && restarter->restarted)
        ShowBear();
    else
        Execute(bear.Get());
}

void StartCinematic::ShowBear() {
    if (auto* rig = bear->Object()->GetComponent<RigAnimation>()) rig->SetMeshVisible(true);
}

void StartCinematic::Execute(BearControl* control) {
    _state = animations->State();
    RaiseStart();
    // Callers other than the opening's own start pass none; the scene's bear stands then.
    if (control) bear = control;
    _state->SetAnimation(0, "trans_climb", false);
    SetBars(true);
    ShowBear();
    _state->complete.Add(this, &StartCinematic::StartWalking);
}

void StartCinematic::StartWalking(AnimationEntry*) {
    // Without this, the end of a later animation, such as the "sit" set in Finish, would start the
    // walk again.
    _state->complete.Remove(this, &StartCinematic::StartWalking);
    WalkBearTo(bear.Get(), walkTarget.Get(), &StartCinematic::Finish);
}

void StartCinematic::Finish() {
    WalkTowards* walk = bear->walk.Get();
    // Removed so that the bear's later walks do not end in Finish too.
    walk->onArrive.Remove(this, &StartCinematic::Finish);
    SetBars(false);
    walk->SetEnabled(false);
    _state->SetAnimation(0, "sit", false);
    RaiseFinish();
}
