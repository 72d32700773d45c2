#include "game/level/TransitionCinematic.h"

#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"

REGISTER_COMPONENT(TransitionCinematic, Cinematic) {
    t.Field("walkTarget", &TransitionCinematic::walkTarget);
    t.Field("bear", &TransitionCinematic::bear);
}

void TransitionCinematic::Execute(BearControl*) {
    RaiseStart();
    SetBars(true);
    WalkTowards* walk = bear->walk.Get();
    walk->SetEnabled(true);
    walk->target = walkTarget;
    walk->onArrive.Add(this, &TransitionCinematic::HandleFinish);
    if (AlreadyThere(bear.Get(), walkTarget.Get())) HandleFinish();
}

void TransitionCinematic::HandleFinish() {
    WalkTowards* walk = bear->walk.Get();
    walk->onArrive.Remove(this, &TransitionCinematic::HandleFinish);
    SetBars(false);
    walk->Stop();
    RaiseFinish();
}
