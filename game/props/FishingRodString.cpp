/*
 * Moves the line's point 1 to the target each LateUpdate, converting the world position into this
 * object's space.
 */
#include "game/props/FishingRodString.h"

#include "engine/render/LineRenderer.h"

REGISTER_COMPONENT(FishingRodString, SceneComponent) {
    t.Field("line", &FishingRodString::line).Required();
    t.Field("target", &FishingRodString::target).Required();
}

void FishingRodString::LateUpdate() {
    line->SetPosition(1, Object()->InverseTransformPoint(target->Position()));
}
