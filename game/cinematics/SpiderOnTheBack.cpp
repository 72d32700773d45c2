/*
 * Chains a fright, a run to the tree and a scratching animation through completion and arrival
 * callbacks, swapping the bear's mesh for a second rig during the last one. A timed sequence
 * started at the arrival moves the trunk, spider and pit cover independently of that chain. The
 * collider, step sounds and mesh visibility changed on the way are all put back in HandleFinish,
 * which therefore has to run for the bear to be usable again.
 */
#include "game/cinematics/SpiderOnTheBack.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(SpiderOnTheBack, Cinematic) {
    t.Field("bearCollider", &SpiderOnTheBack::bearCollider).Required();
    t.Field("bear", &SpiderOnTheBack::bear).Required();
    t.Field("target", &SpiderOnTheBack::target).Required();
    t.Field("scratchingBear", &SpiderOnTheBack::scratchingBear).Required();
    t.Field("trunk", &SpiderOnTheBack::trunk).Required();
    t.Field("fleeingSpider", &SpiderOnTheBack::fleeingSpider).Required();
    t.Field("trap", &SpiderOnTheBack::trap).Required();
    t.Field("leaves", &SpiderOnTheBack::leaves).Required();
    t.Field("tronco", &SpiderOnTheBack::tronco).Required();
}

namespace {
// Sets a flag on the shared audio object, so every call with true needs a later call with false,
// or steps stay silent after the scene.
void SilenceSteps(bool silent) {
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance()) audio->turnOffSteps = silent;
}
}  // namespace

RigAnimation* SpiderOnTheBack::BearRig() const {
    return bear->Object()->GetComponent<RigAnimation>();
}

void SpiderOnTheBack::Start() {
    _bear = BearRig()->State();
    _scratchingBear = scratchingBear->State();
}

void SpiderOnTheBack::Execute(BearControl*) {
    RaiseStart();
    bear->walk->SetEnabled(false);
    // Whatever an earlier scene left shown, this one plays without the bars.
    SetBars(false);
    _bear->SetAnimation(0, "scare 2", false);
    // Stays off through the fright, the run and the scratching, so contacts do not involve this
    // collider until HandleFinish enables it.
    bearCollider->SetEnabled(false);
    _bear->complete.Add(this, &SpiderOnTheBack::Run);
}

void SpiderOnTheBack::Run(AnimationEntry*) {
    // There is no check on the animation's name, so unsubscribing first is what keeps a later
    // completion on this rig from starting the run again.
    _bear->complete.Remove(this, &SpiderOnTheBack::Run);
    WalkTowards* walk = bear->walk.Get();
    // Set before WalkBearTo, since an immediate arrival runs HandleArrival inside that call and
    // clears the lock there.
    walk->lockAnimation = true;
    walk->isRunning = true;
    _bear->SetAnimation(0, "run", true);
    WalkBearTo(bear.Get(), target.Get(), &SpiderOnTheBack::HandleArrival);
}

void SpiderOnTheBack::HandleArrival() {
    WalkTowards* walk = bear->walk.Get();
    walk->onArrive.Remove(this, &SpiderOnTheBack::HandleArrival);
    SilenceSteps(true);
    walk->SetEnabled(false);
    walk->lockAnimation = false;
    // Hides just the mesh: the bear's object stays active, and its components can still be reached
    // for the swap back.
    BearRig()->SetMeshVisible(false);
    scratchingBear->SetMeshVisible(true);
    _scratchingBear->SetAnimation(0, "scratch_tree", false);
    _scratchingBear->complete.Add(this, &SpiderOnTheBack::HandleFinish);
    StartSequence(_SpiderEscapeAndTrunkFall());
}

// Timed from the arrival at the tree; the bear is given back by the scratching's end.
Sequence SpiderOnTheBack::_SpiderEscapeAndTrunkFall() {
    // Counted from the arrival, the trunk starts at 0 s, its sound plays at 1 s, the spider flees
    // at 3 s and the cover bursts at 3.5 s.
    trunk->timeScale = 1;
    co_await WaitSeconds(1);
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        audio->speaker->PlayOneShot(tronco, 1);
    co_await WaitSeconds(2);
    fleeingSpider->SetTrigger("flee");
    co_await WaitSeconds(0.5f);
    leaves->Play();
    trap->SetFloat("trap", 1);
}

void SpiderOnTheBack::HandleFinish(AnimationEntry*) {
    _scratchingBear->complete.Remove(this, &SpiderOnTheBack::HandleFinish);
    SilenceSteps(false);
    SceneObject* body = bear->Object();
    // Takes the size from y and forces x to its negative, so the facing does not depend on how the
    // bear arrived: with y at 0.5 the scale becomes (-0.5, 0.5, 0.5) whether x was 0.5 or -0.5.
    float s = body->LocalScale().y;
    body->SetLocalScale(Vec3(-s, s, s));
    BearRig()->SetMeshVisible(true);
    scratchingBear->SetMeshVisible(false);
    bearCollider->SetEnabled(true);
    RaiseFinish();
}
