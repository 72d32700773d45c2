/*
 * Announces its start, then walks the bear by giving its walk a new target; it acts on its own
 * bear field, not on the control passed in.
 */
#include "game/props/FinalCinematic.h"

#include "engine/rig/RigAnimation.h"

REGISTER_COMPONENT(FinalCinematic, Cinematic) {
    t.Field("bear", &FinalCinematic::bear).Required();
    t.Field("walkTarget", &FinalCinematic::walkTarget).Required();
}

void FinalCinematic::Execute(BearControl*) {
    RaiseStart();
    _state = bear->Object()->GetComponent<RigAnimation>()->State();
    bear->walk->target = walkTarget;
}
