/*
 * Walks the bear to a target with the bars in, then takes the bars out, stops the walk and reports
 * the finish.
 */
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
    WalkBearTo(bear.Get(), walkTarget.Get(), &TransitionCinematic::HandleFinish);
}

void TransitionCinematic::HandleFinish() {
    WalkTowards* walk = bear->walk.Get();
    // Unhooked first, so that later arrivals do not finish this cinematic again.
    walk->onArrive.Remove(this, &TransitionCinematic::HandleFinish);
    SetBars(false);
    walk->Stop();
    RaiseFinish();
}
