/*
 * Plays the trap's "on" animation once and disables its collider. Start must have fetched the rig
 * state before CloseTrap is called.
 */
#include "game/props/FallingRock.h"

#include "engine/physics/Collider2D.h"
#include "engine/rig/RigAnimation.h"

REGISTER_COMPONENT(FallingRock, SceneComponent) {
    t.Field("trap", &FallingRock::trap).Required();
    t.Method("CloseTrap", &FallingRock::CloseTrap);
}

void FallingRock::Start() {
    _trap = trap->State();
}

void FallingRock::CloseTrap() {
    Shut(_trap, trap.Get());
}

// Static, so other code can shut a trap of its own; one without a collider just plays the
// animation.
void FallingRock::Shut(RigState* state, RigAnimation* trap) {
    state->SetAnimation(0, "on", false);
    if (auto* collider = trap->GetComponent<Collider2D>()) collider->SetEnabled(false);
}
