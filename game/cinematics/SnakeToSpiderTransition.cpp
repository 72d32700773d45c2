/*
 * Turns one contact with a JumpTriggerer into a single jump, with walking switched off until the
 * landing callback. `jumped` is set before anything else happens and is never cleared here, so
 * further contacts are ignored.
 */
#include "game/cinematics/SnakeToSpiderTransition.h"

#include "engine/animator/ParamAnimator.h"
#include "game/cinematics/JumpTriggerer.h"

REGISTER_COMPONENT(SnakeToSpiderTransition, TransitionCinematic) {
    t.Field("caveStone", &SnakeToSpiderTransition::caveStone).Required();
    t.Field("jumped", &SnakeToSpiderTransition::jumped);
}

void SnakeToSpiderTransition::OnTriggerEnter(const Contact& contact) {
    if (jumped || !contact.other->GetComponent<JumpTriggerer>()) return;
    jumped = true;
    caveStone->SetTrigger("Fade");
    bear->walk->SetEnabled(false);
    bear->Jump();
    bear->onJumpFinished.Add(this, &SnakeToSpiderTransition::HandleJumpFinish);
}

void SnakeToSpiderTransition::HandleJumpFinish() {
    // Removed first, so that later jumps by the same bear do not put it back into scene mode.
    bear->onJumpFinished.Remove(this, &SnakeToSpiderTransition::HandleJumpFinish);
    // The landing gave the fruit back; the walk on into the next screen takes it again.
    bear->inCinematic = true;
    bear->walk->SetEnabled(true);
}
