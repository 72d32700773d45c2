/*
 * Runs in three stages: a jump animation, a climb that moves the bear frame by frame, and a
 * passage played by the decoy. The end of each stage starts the next. The bear's walk stays
 * disabled from Execute until HandleTransClimb has put the bear down, since it would otherwise
 * pull the bear along x and change its animation.
 */
#include "game/cinematics/ClimbCinematic.h"

#include "engine/rig/RigAnimation.h"

REGISTER_COMPONENT(ClimbCinematic, Cinematic) {
    t.Field("bear", &ClimbCinematic::bear).Required();
    t.Field("decoyBear", &ClimbCinematic::decoyBear).Required();
    t.Field("target", &ClimbCinematic::target).Required();
    t.Field("finalPosition", &ClimbCinematic::finalPosition).Required();
    t.Field("climbSpeed", &ClimbCinematic::climbSpeed);
    t.Field("noReturnGuardian", &ClimbCinematic::noReturnGuardian).Required();
}

RigAnimation* ClimbCinematic::BearRig() const {
    return bear->Object()->GetComponent<RigAnimation>();
}

// Taken up front because Execute uses the state without fetching it.
void ClimbCinematic::Start() {
    _bear = BearRig()->State();
}

void ClimbCinematic::OnTriggerEnter(const Contact& contact) {
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    // Stays set, so the trigger starts the climb once; a direct call to Execute does not test it.
    _blocked = true;
    Execute(nullptr);
}

void ClimbCinematic::Execute(BearControl*) {
    RaiseStart();
    bear->walk->SetEnabled(false);
    _bear->SetAnimation(0, "jump_tree", false);
    _bear->complete.Add(this, &ClimbCinematic::HandleJumpEnd);
    SetBars(true);
}

void ClimbCinematic::HandleJumpEnd(AnimationEntry*) {
    _bear->complete.Remove(this, &ClimbCinematic::HandleJumpEnd);
    // Repeated in case the walk was enabled again during the jump.
    bear->walk->SetEnabled(false);
    _bear->SetAnimation(0, "climb", true);
    StartSequence(_Climb());
}

// Needs a climbSpeed above zero, or the loop does not end. The target is read anew each frame, so
// it may move during the climb.
Sequence ClimbCinematic::_Climb() {
    SceneObject* body = bear->Object();
    while (Vec3::Distance(body->Position(), target->Position()) >= 0.001f) {
        Vec3 from = body->Position(), to = target->Position();
        Vec3 way = to - from;
        float step = climbSpeed * Time::DeltaTime();
        float left = way.Length();
        // With 0.5 left and a step of 0.1 the bear covers a fifth of the way; with 0.05 left it
        // lands on the target and does not overshoot.
        body->SetPosition(left <= step ? to : from + way * (step / left));
        co_await NextFrame();
    }
    // Takes up the last gap of under 0.001 that ends the loop.
    body->SetPosition(target->Position());
    PassOverTheTop();
}

void ClimbCinematic::PassOverTheTop() {
    decoyBear->Object()->SetActive(true);
    _decoyBear = decoyBear->State();
    _decoyBear->SetAnimation(0, "trans_climb", false);
    _decoyBear->complete.Add(this, &ClimbCinematic::HandleTransClimb);
    _bear->SetAnimation(0, "walk", true);
    // Hides only the mesh: the bear's object stays active and its rig keeps its state for the
    // return.
    BearRig()->SetMeshVisible(false);
}

void ClimbCinematic::HandleTransClimb(AnimationEntry*) {
    // The bear reappears where the decoy's passage ends, in the step that hides the decoy.
    BearRig()->SetMeshVisible(true);
    _decoyBear->complete.Remove(this, &ClimbCinematic::HandleTransClimb);
    decoyBear->Object()->SetActive(false);
    _bear->SetAnimation(0, "sit", false);
    // Moved before the walk is enabled, so that its next step measures from the far side.
    bear->Object()->SetPosition(finalPosition->Position());
    SetBars(false);
    noReturnGuardian->SetActive(true);
    bear->walk->SetEnabled(true);
    // Raised last, when the bear is in place, the bars are out and the walk runs again.
    RaiseFinish();
}
