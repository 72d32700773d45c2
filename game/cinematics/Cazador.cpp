/*
 * Drives two animators side by side: the rig state plays the poses, while the parameter animator
 * gets triggers and a speed. PlayThen starts a pose and lists a handler, which removes itself with
 * Done and starts the next pose. _blocked shuts out new catches, scares and stings, while
 * beingAttacked ends a scare chain already under way. Delayed sounds and the door run in sequences
 * of their own.
 */
#include "game/cinematics/Cazador.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/rig/RigAnimation.h"

namespace {
// The names must match the strings the methods below pass to SetTrigger and SetFloat.
void CheckAnimators(Cazador& c, const ContentReport& report) {
    for (const char* trigger : {"scare the bear", "jump scare", "return", "run from bees"})
        CheckAnimatorParameter(c.animator.Get(), trigger, ParamKind::Trigger, "animator", report);
    CheckAnimatorParameter(c.animator.Get(), "speed", ParamKind::Float, "animator", report);
    CheckAnimatorParameter(c.door.Get(), "speed", ParamKind::Float, "door", report);
}
}  // namespace

REGISTER_COMPONENT(Cazador, SceneComponent) {
    t.Field("beesTarget", &Cazador::beesTarget).Required();
    t.Field("beingAttacked", &Cazador::beingAttacked);
    t.Field("vulnerable", &Cazador::vulnerable);
    t.Field("anim", &Cazador::anim).Required();
    t.Field("animator", &Cazador::animator).Required();
    t.Field("door", &Cazador::door).Required();
    t.Field("outroTriggerer", &Cazador::outroTriggerer).Required();
    t.Field("scareTheBear", &Cazador::scareTheBear);
    t.Field("laugh", &Cazador::laugh);
    t.Field("scream", &Cazador::scream);
    t.Field("relief", &Cazador::relief);
    t.Field("noooooou", &Cazador::noooooou);
    t.Field("douh", &Cazador::douh);
    t.Field("speaker", &Cazador::speaker).Required();
    t.Method("CatchTheBear", &Cazador::CatchTheBear);
    t.Method("GetScared", &Cazador::GetScared);
    t.Method("BecomeVulnerable", &Cazador::BecomeVulnerable);
    t.Method("ArriveToInitialPost", &Cazador::ArriveToInitialPost);
    t.Method("GetStungByBees", &Cazador::GetStungByBees);
    t.Method("Trip", &Cazador::Trip);
    t.Check(&CheckAnimators);
}

// Taken once here, so that a movement event arriving before any call still has a state.
void Cazador::Start() {
    _anim = anim->State();
}

// Each handler given here has to call Done with itself, or it runs again at the next completion of
// whatever animation follows.
void Cazador::PlayThen(const char* animation, Handler then) {
    _anim->SetAnimation(0, animation, false);
    _anim->complete.Add(this, then);
}

void Cazador::Done(Handler handler) {
    _anim->complete.Remove(this, handler);
}

void Cazador::CatchTheBear() {
    if (_blocked) return;
    // Not cleared again in this class, so one catch rules out later scares and stings.
    _blocked = true;
    _anim = anim->State();
    PlayThen("scare_bear", &Cazador::HandleBearScared);
    animator->SetTrigger("scare the bear");
    speaker->PlayOneShot(scareTheBear, 1);
}

void Cazador::HandleBearScared(AnimationEntry*) {
    Done(&Cazador::HandleBearScared);
    StartSequence(_EventuallyLaugh());
}

Sequence Cazador::_EventuallyLaugh() {
    // He holds the end of the scare for this long before the happy loop and the laugh start
    // together.
    co_await WaitSeconds(1.5f);
    _anim->SetAnimation(0, "idle happy", true);
    speaker->PlayOneShot(laugh, 1);
}

// Leaves _blocked alone, unlike a catch or a sting: he can be scared repeatedly, and either of
// those can still break in.
void Cazador::GetScared() {
    if (_blocked) return;
    _anim = anim->State();
    PlayThen("jump scare", &Cazador::HandleCompletedJumpScare);
    animator->SetTrigger("jump scare");
    speaker->PlayOneShot(scream, 1);
}

void Cazador::HandleCompletedJumpScare(AnimationEntry* entry) {
    // Another call may have put a different animation on the track, so only the end of the jump
    // scare continues the chain.
    if (entry->name != "jump scare") return;
    Done(&Cazador::HandleCompletedJumpScare);
    // After a sting the bee animations own the track; going on would replace them with the walk
    // back.
    if (beingAttacked) return;
    speaker->PlayOneShot(relief, 1);
    PlayThen("tran_js_walk", &Cazador::HandleCompletedScaredTransition);
}

void Cazador::HandleCompletedScaredTransition(AnimationEntry* entry) {
    if (entry->name != "tran_js_walk") return;
    Done(&Cazador::HandleCompletedScaredTransition);
    if (beingAttacked) return;
    // Closes what BecomeVulnerable opened, once he turns back towards his post.
    vulnerable = false;
    _anim->SetAnimation(0, "walk", true);
    animator->SetTrigger("return");
}

void Cazador::BecomeVulnerable() {
    vulnerable = true;
}

void Cazador::ArriveToInitialPost() {
    PlayThen("trans_walk_idle", &Cazador::HandleTransitionWalkIdle);
}

void Cazador::HandleTransitionWalkIdle(AnimationEntry*) {
    Done(&Cazador::HandleTransitionWalkIdle);
    _anim->SetAnimation(0, "idle", true);
}

// The vulnerable flag is not tested here, so a caller for whom it matters must test it first.
void Cazador::GetStungByBees() {
    if (_blocked) return;
    _blocked = true;
    beingAttacked = true;
    outroTriggerer->SetActive(true);
    PlayThen("scare_bee", &Cazador::HandleBees);
    animator->SetFloat("speed", 0);
    StartSequence(_EventuallyNoooou());
}

Sequence Cazador::_EventuallyNoooou() {
    // Counted from the sting itself, independent of how long "scare_bee" lasts.
    co_await WaitSeconds(0.5f);
    speaker->PlayOneShot(noooooou, 1);
}

void Cazador::HandleBees(AnimationEntry*) {
    Done(&Cazador::HandleBees);
    _anim->SetAnimation(0, "run_scared", true);
    animator->SetTrigger("run from bees");
}

void Cazador::Trip() {
    PlayThen("tropezon", &Cazador::HandleTropezon);
    StartSequence(_EventuallyClose());
    speaker->PlayOneShot(douh, 1);
}

Sequence Cazador::_EventuallyClose() {
    co_await WaitSeconds(0.3f);
    door->SetFloat("speed", 1);
}

void Cazador::HandleTropezon(AnimationEntry*) {
    Done(&Cazador::HandleTropezon);
    PlayThen("trans_trop_idle2", &Cazador::HandleTropezonTransition);
}

void Cazador::HandleTropezonTransition(AnimationEntry*) {
    Done(&Cazador::HandleTropezonTransition);
    _anim->SetAnimation(0, "idle_jailed", true);
}
