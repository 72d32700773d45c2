/*
 * Moves the bear through three legs, walk, slide and walk, each started by the arrival callback of
 * the one before. Both walks use the same walker and its one `onArrive` list, so each handler
 * removes itself before the next leg begins. Bars go in at the start and come out at the end.
 */
#include "game/cinematics/TransitionSpikyToHunter.h"

#include "engine/rig/RigAnimation.h"
#include "game/bear/SlidingBear.h"

namespace {
void CheckSlide(TransitionSpikyToHunter& c, const ContentReport& report) {
    // HandleFirstArrival uses `slide` without a null test, so a missing one is reported here as a
    // content error. An empty `bear` is left to its own Required rule.
    if (c.bear && !c.bear->slide)
        report("bear", "the bear's BearControl has no \"slide\" to slide it with");
}
}  // namespace

REGISTER_COMPONENT(TransitionSpikyToHunter, Cinematic) {
    t.Field("walkTarget", &TransitionSpikyToHunter::walkTarget).Required();
    t.Field("slideTarget", &TransitionSpikyToHunter::slideTarget).Required();
    t.Field("finalWalkTarget", &TransitionSpikyToHunter::finalWalkTarget).Required();
    t.Field("bear", &TransitionSpikyToHunter::bear).Required();
    t.Check(&CheckSlide);
}

void TransitionSpikyToHunter::Execute(BearControl*) {
    RaiseStart();
    SetBars(true);
    _state = bear->Object()->GetComponent<RigAnimation>()->State();
    WalkBearTo(bear.Get(), walkTarget.Get(), &TransitionSpikyToHunter::HandleFirstArrival);
}

void TransitionSpikyToHunter::HandleFirstArrival() {
    // Left in place, this handler would run again at the end of the second walk and restart the
    // slide.
    bear->walk->onArrive.Remove(this, &TransitionSpikyToHunter::HandleFirstArrival);
    // Keeps the walker from moving the bear during the slide; the next WalkBearTo turns it on
    // again.
    bear->walk->SetEnabled(false);
    SlidingBear* slide = bear->slide.Get();
    slide->target = slideTarget;
    slide->Slide();
    slide->onArrive.Add(this, &TransitionSpikyToHunter::HandleSlideEnd);
}

void TransitionSpikyToHunter::HandleSlideEnd() {
    bear->slide->onArrive.Remove(this, &TransitionSpikyToHunter::HandleSlideEnd);
    WalkBearTo(bear.Get(), finalWalkTarget.Get(), &TransitionSpikyToHunter::HandleFinish);
}

void TransitionSpikyToHunter::HandleFinish() {
    bear->walk->onArrive.Remove(this, &TransitionSpikyToHunter::HandleFinish);
    SetBars(false);
    _state->SetAnimation(0, "sit", false);
    RaiseFinish();
}
