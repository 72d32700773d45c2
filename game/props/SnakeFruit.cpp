/*
 * Links the decoy fruit's two events to the snake's animations. A falling leaf plays the look up
 * and then idle; the falling fruit opens the path at once and starts a delayed sequence that plays
 * the defeat, ends the hiss and destroys this object.
 */
#include "game/props/SnakeFruit.h"

#include "engine/rig/RigAnimation.h"
#include "game/props/DecoyFruit.h"
#include "game/props/Hiss.h"

REGISTER_COMPONENT(SnakeFruit, SceneComponent) {
    t.Field("snake", &SnakeFruit::snake).Required();
    t.Field("unblockedPath", &SnakeFruit::unblockedPath);
    t.Field("fruit", &SnakeFruit::fruit).Required();
    t.Field("hiss", &SnakeFruit::hiss).Required();
    t.Method("LookUp", &SnakeFruit::LookUp);
    t.Method("Fail", &SnakeFruit::Fail);
}

void SnakeFruit::OnEnable() {
    fruit->onLeafFall.Add(this, &SnakeFruit::LookUp);
    fruit->onFruitFall.Add(this, &SnakeFruit::Fail);
}

void SnakeFruit::LookUp() {
    _state = snake->State();
    _state->SetAnimation(0, "idle lookup", false);
    _state->AddAnimation(0, "idle", true);
}

void SnakeFruit::Fail() {
    if (unblockedPath) return;
    // Set before the sequence's 0.8 second wait, so a second fruit event in that time cannot start
    // it again.
    unblockedPath = true;
    StartSequence(_FruitHat());
}

void SnakeFruit::IdleFail(AnimationEntry* entry) {
    // The name test lets the end of "fail" through and nothing else, so the looping "idle fail"
    // does not restart itself.
    if (entry->name == "fail") _state->SetAnimation(0, "idle fail", true);
}

Sequence SnakeFruit::_FruitHat() {
    co_await WaitSeconds(0.8f);
    _state = snake->State();
    _state->SetAnimation(0, "fail", false);
    hiss->STFU();
    // Hooked up before Advance, so that the end of "fail" is heard even if that jump reaches it.
    _state->complete.Add(this, &SnakeFruit::IdleFail);
    // The fruit has already hit: the snake is shown from a second into its fall.
    snake->Advance(1);
    Engine::Get().Destroy(Object());
}
