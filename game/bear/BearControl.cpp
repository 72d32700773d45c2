#include "game/bear/BearControl.h"

#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/DragObject.h"
#include "game/bear/Raycaster.h"
#include "game/bear/SlidingBear.h"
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
    t.Field("slide", &BearControl::slide);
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

// The jump's travel is the decoy's, fixed: a landing beyond a solid (the walls at the
// level's ends) would put the bear outside the level. It lands short of the solid instead,
// with the solid half way along its front feeler's reach, so that the feeler sees it and
// the walk stays stopped (a feeler starting inside a solid sees nothing). It never lands
// behind where it took off.
float BearControl::LandingX() const {
    float from = Object()->Position().x, to = jumpOffset->Position().x;
    Raycaster* feeler = walk->front.Get();
    if (!feeler || to == from) return to;
    float dir = to > from ? 1.0f : -1.0f;
    Vec3 tip = feeler->Object()->Position();
    float reach = std::fabs(tip.x - from);
    RaycastHit hit =
        feeler->CastPastBear(Vec2(from, tip.y), Vec2(dir, 0), std::fabs(to - from) + reach, false);
    if (!hit) return to;
    float stop = hit.point.x - dir * 1.5f * reach;
    return dir * (stop - from) > 0 ? stop : from;
}

void BearControl::HandleEndJump(AnimationEntry* entry) {
    if (entry->name != "jump_front") return;
    _decoyBear->complete.Remove(this, &BearControl::HandleEndJump);
    anim->SetMeshVisible(true);
    decoyBear->SetMeshVisible(false);
    _decoyBear->SetAnimation(0, "walk", false);
    Util::SetPosX(Object(), LandingX());
    walk->SetEnabled(true);
    // The own rig walked in place while hidden; with no walk to take over it sits down
    // instead of walking on the spot for good.
    if (!walk->isWalking && !walk->isRunning && !walk->lockAnimation)
        anim->State()->SetAnimation(0, "sit", false);
    inCinematic = false;
    if (!onJumpFinished.Empty()) onJumpFinished.Invoke();
}
