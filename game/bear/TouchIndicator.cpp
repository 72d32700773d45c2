/*
 * Picks a random animator speed from 0.8 to 1.5 at each enabling; an object without an animator
 * simply gets none.
 */
#include "game/bear/TouchIndicator.h"

#include "engine/animator/ParamAnimator.h"

REGISTER_COMPONENT(TouchIndicator, SceneComponent) {
    t.Method("SelfDestroy", &TouchIndicator::SelfDestroy);
}

void TouchIndicator::OnEnable() {
    if (auto* animator = GetComponent<ParamAnimator>())
        animator->SetFloat("speed", Engine::Get().Rand().Range(0.8f, 1.5f));
}

void TouchIndicator::SelfDestroy() {
    Engine::Get().Destroy(Object());
}
