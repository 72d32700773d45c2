/*
 * Sets off randomly numbered animator triggers, with _fell refusing everything after the first
 * fall.
 */
#include "game/props/Leaf.h"

#include "engine/animator/ParamAnimator.h"

REGISTER_COMPONENT(Leaf, SceneComponent) {
    t.Field("anim", &Leaf::anim).Required();
    t.Method("Wiggle", &Leaf::Wiggle);
    t.Method("Fall", &Leaf::Fall);
}

void Leaf::Wiggle() {
    if (_fell) return;
    // The number drawn completes the trigger's name: 2 gives "wiggle2".
    anim->SetTrigger("wiggle" + std::to_string(Engine::Get().Rand().Range(1, 4)));
}

void Leaf::Fall() {
    if (_fell) return;
    _fell = true;
    anim->SetTrigger("fall" + std::to_string(Engine::Get().Rand().Range(1, 3)));
}
