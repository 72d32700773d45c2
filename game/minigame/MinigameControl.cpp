/*
 * While the minigame is being played, turns a held arrow key into one step per frame with a
 * matching animation. With both keys held, left wins.
 */
#include "game/minigame/MinigameControl.h"

#include "engine/rig/RigAnimation.h"
#include "game/minigame/MG_Manager.h"

void MinigameControl::Start() {
    TakeRig();
}

void MinigameControl::Update() {
    if (!MG_Manager::Playing()) return;
    Input& input = Engine::Get().GetInput();
    if (input.KeyHeld(Key::Left))
        GoLeft();
    else if (input.KeyHeld(Key::Right))
        GoRight();
}

void MinigameControl::GoTo(Vec3 position) {
    bool there = Vec3::Distance(Object()->Position(), position) == 0;
    std::string current = Current();
    if (!there && current != "run") Play("run", true);
    // Both sitting names are tested because HandleComplete swaps "sit" for the looping "idle_sit";
    // with only one tested, a key held at the end point would keep restarting the animation.
    if (there && current != "sit" && current != "idle_sit") Play("sit", false);
    TurnAndStep(position);
}

void MinigameControl::HandleComplete(AnimationEntry* entry) {
    if (entry->name == "sit") Play("idle_sit", true);
}

REGISTER_COMPONENT(MinigameControl, MinigameBear) {}
