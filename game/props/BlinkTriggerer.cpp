/*
 * Reacts to the first contact that carries a BearControl, then destroys its own object so it
 * cannot fire again; other visitors leave it waiting.
 */
#include "game/props/BlinkTriggerer.h"

#include "engine/animator/ParamAnimator.h"
#include "game/bear/BearControl.h"

REGISTER_COMPONENT(BlinkTriggerer, SceneComponent) {
    t.Field("lagartija", &BlinkTriggerer::lagartija).Required();
}

void BlinkTriggerer::OnTriggerEnter(const Contact& contact) {
    if (!contact.other->GetComponent<BearControl>()) return;
    lagartija->SetTrigger("blink");
    Engine::Get().Destroy(Object());
}
