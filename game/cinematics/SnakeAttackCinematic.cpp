/*
 * Branches each approach on the fruit's `unblockedPath`: either the climb runs, or the snake
 * strikes and the bear retreats. In the attack, two chains run side by side from the strike: the
 * snake's ends in its idle pose, while the bear's goes from fright to a backward walk to the sit
 * that finishes the scene. Handlers are added per run and removed when done, so a repeated
 * approach does not stack them.
 */
#include "game/cinematics/SnakeAttackCinematic.h"

#include "engine/rig/RigAnimation.h"
#include "game/cinematics/ClimbCinematic.h"
#include "game/props/SnakeFruit.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(SnakeAttackCinematic, Cinematic) {
    t.Field("snake", &SnakeAttackCinematic::snake).Required();
    t.Field("bear", &SnakeAttackCinematic::bear).Required();
    t.Field("fruit", &SnakeAttackCinematic::fruit).Required();
    t.Field("scaredTarget", &SnakeAttackCinematic::scaredTarget).Required();
    t.Field("climb", &SnakeAttackCinematic::climb).Required();
    t.Method("ExecuteClimb", &SnakeAttackCinematic::ExecuteClimb);
    t.Method("ExecuteSnakeAttack", &SnakeAttackCinematic::ExecuteSnakeAttack);
}

void SnakeAttackCinematic::Start() {
    control = bear->Object()->GetComponent<BearControl>();
    _snake = snake->State();
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        _snake->event.Add(audio, &EventDrivenAudio::CatchSnakeEvent);
}

void SnakeAttackCinematic::VisitHeldReferences(
    const std::function<void(const RefBase&)>& visit) const {
    // `control` is found in Start and is not a registered field, so it is handed to the visitor
    // here.
    visit(control);
}

void SnakeAttackCinematic::Execute(BearControl*) {
    if (fruit->unblockedPath)
        climb->Execute(nullptr);
    else
        ExecuteSnakeAttack();
}

void SnakeAttackCinematic::ExecuteClimb() {
    climb->Execute(nullptr);
}

void SnakeAttackCinematic::ExecuteSnakeAttack() {
    // Stops the walk under way so that the bear stands still for the strike; WalkBearTo enables it
    // again for the retreat.
    control->walk->SetEnabled(false);
    RaiseStart();
    _bear = bear->State();
    _snake->SetAnimation(0, "attack", false);
    StartSequence(_EventuallyGetScared());
    _snake->complete.Add(this, &SnakeAttackCinematic::HandleSnakeAttackFinish);
}

// The fright follows the strike's start, whatever the strike's length.
Sequence SnakeAttackCinematic::_EventuallyGetScared() {
    co_await WaitSeconds(0.4f);
    _bear->SetAnimation(0, "scared", false);
    _bear->complete.Add(this, &SnakeAttackCinematic::HandleScared);
}

void SnakeAttackCinematic::HandleSnakeAttackFinish(AnimationEntry* entry) {
    // The list reports completions for the whole rig, so the name picks out the strike from other
    // animations.
    if (entry->name != "attack") return;
    // Once: the snake holds its last pose.
    _snake->SetAnimation(0, "idle", false);
    _snake->complete.Remove(this, &SnakeAttackCinematic::HandleSnakeAttackFinish);
}

void SnakeAttackCinematic::HandleScared(AnimationEntry* entry) {
    if (entry->name != "scared") return;
    // The walk animation and `blockFlip` must both be set before WalkBearTo. If the bear is
    // already at the target, HandleFinish runs inside that call, and setting them afterwards would
    // overwrite its "sit" and leave the flip blocked.
    _bear->SetAnimation(0, "walk", true);
    WalkTowards* walk = control->walk.Get();
    // Backing away: the bear keeps facing the snake.
    walk->blockFlip = true;
    WalkBearTo(control.Get(), scaredTarget.Get(), &SnakeAttackCinematic::HandleFinish);
    _bear->complete.Remove(this, &SnakeAttackCinematic::HandleScared);
}

void SnakeAttackCinematic::HandleFinish() {
    WalkTowards* walk = control->walk.Get();
    // The walker is shared with other scenes, so a handler left here would finish this scene again
    // on a later arrival.
    walk->onArrive.Remove(this, &SnakeAttackCinematic::HandleFinish);
    walk->blockFlip = false;
    _bear->SetAnimation(0, "sit", false);
    RaiseFinish();
}
