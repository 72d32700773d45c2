#include "game/bear/BearControl.h"

#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/DragObject.h"
#include "game/bear/WalkTowards.h"
#include "game/core/Util.h"
#include "game/level/Cinematic.h"

REGISTER_COMPONENT(BearControl, SceneComponent) {
    t.Field("onJumpFinished", &BearControl::onJumpFinished);
    t.Field("decoyBear", &BearControl::decoyBear);
    t.Field("anim", &BearControl::anim);
    t.Field("walkingSpeed", &BearControl::walkingSpeed);
    t.Field("runningSpeed", &BearControl::runningSpeed);
    t.Field("fruta", &BearControl::fruta);
    t.Field("walk", &BearControl::walk);
    t.Field("fruitFollowTreshold", &BearControl::fruitFollowTreshold);
    t.Field("runDistance", &BearControl::runDistance);
    t.Field("jumpOffset", &BearControl::jumpOffset);
    t.Field("checkpoint", &BearControl::ownCheckpoint);
    t.Field("inCinematic", &BearControl::inCinematic);
    t.Field("decoy", &BearControl::decoy);
    t.Method("StartCinematic", &BearControl::StartCinematic);
    t.Method("EndCinematic", &BearControl::EndCinematic);
    t.Method("Jump", &BearControl::Jump);
}

void BearControl::OnCreate() {
    if (decoy) return;
    Subscribe(Cinematic::onStart, &BearControl::StartCinematic);
    Subscribe(Cinematic::onFinish, &BearControl::EndCinematic);
}

void BearControl::UseCheckpoint(CheckpointOwner& record, SceneComponent* holder) {
    checkpoint = &record;
    _checkpointHolder = holder;
}

void BearControl::VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const {
    visit(_checkpointHolder);
}

void BearControl::LateUpdate() {
    if (decoy) return;
    if (Engine::Get().GetInput().KeyDown(Key::Space)) Jump();
    if (inCinematic) return;
    walk->target = fruta->following ? fruta->fruit->Object() : nullptr;
}

void BearControl::StartCinematic() {
    inCinematic = true;
    fruta->ForceDrop();
    // The scene sets its own targets: any distance sets off a walk, none selects a run.
    walk->walkDistance = 0.01f;
    walk->runDistance = INFINITY;
}

void BearControl::EndCinematic() {
    inCinematic = false;
    walk->SetEnabled(true);
    walk->target = nullptr;
    walk->walkDistance = fruitFollowTreshold;
    walk->runDistance = runDistance;
}

void BearControl::Jump() {
    walk->SetEnabled(false);
    decoyBear->SetMeshVisible(true);
    anim->SetMeshVisible(false);
    _decoyBear = decoyBear->State();
    _state = anim->State();
    _state->SetAnimation(0, "walk", true);
    _decoyBear->SetAnimation(0, "jump_front", false);
    // A second press during a jump restarts it; one landing still answers it once.
    _decoyBear->complete.Remove(this, &BearControl::HandleEndJump);
    _decoyBear->complete.Add(this, &BearControl::HandleEndJump);
    inCinematic = true;
}

void BearControl::HandleEndJump(AnimationEntry* entry) {
    if (entry->name != "jump_front") return;
    _decoyBear->complete.Remove(this, &BearControl::HandleEndJump);
    anim->SetMeshVisible(true);
    decoyBear->SetMeshVisible(false);
    _decoyBear->SetAnimation(0, "walk", false);
    Util::SetPosX(Object(), jumpOffset->Position().x);
    walk->SetEnabled(true);
    // The own rig walked in place while hidden; with no walk to take over it sits down
    // instead of walking on the spot for good.
    if (!walk->isWalking && !walk->isRunning && !walk->lockAnimation)
        anim->State()->SetAnimation(0, "sit", false);
    inCinematic = false;
    if (!onJumpFinished.Empty()) onJumpFinished.Invoke();
}
