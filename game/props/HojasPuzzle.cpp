/*
 * Counts presses down in bushLife: from 3, two presses lower it to 1 and the third sets 0 and
 * removes the bush 1.5 s later.
 */
#include "game/props/HojasPuzzle.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/rig/RigAnimation.h"
#include "game/props/PropTiming.h"

REGISTER_COMPONENT(HojasPuzzle, SceneComponent) {
    t.Field("snake", &HojasPuzzle::snake).Required();
    t.Field("hojasAnim", &HojasPuzzle::hojasAnim);
    t.Field("bushLife", &HojasPuzzle::bushLife);
    t.Field("timeDelay", &HojasPuzzle::timeDelay);
}

void HojasPuzzle::Start() {
    hojasAnim = GetComponent<ParamAnimator>();
}

void HojasPuzzle::Update() {
    timeDelay -= Time::DeltaTime();
}

void HojasPuzzle::OnPressed() {
    if (PropTiming::NotBelowZero(timeDelay)) return;
    StartSequence(DestroyBush());
    timeDelay = 1.2f;
    _state = snake->State();
    _state->SetAnimation(0, "idle lookup", false);
    // Queued behind the look, so the snake returns to its idle loop by itself.
    _state->AddAnimation(0, "idle", true);
}

Sequence HojasPuzzle::DestroyBush() {
    if (bushLife > 1) {
        --bushLife;
        hojasAnim->SetTrigger("Hit");
        co_return;
    }
    // The 1.2 s delay leaves room for a fourth press before the removal; it stops here, so no
    // second removal starts, though the snake still looks up.
    if (bushLife < 1) co_return;
    bushLife = 0;
    hojasAnim->SetTrigger("Hit");
    co_await WaitSeconds(1.5f);
    Engine::Get().Destroy(Object());
}
