/*
 * Registers a list of sprite renderers as a scene field.
 */
#include "game/level/DebugFranjas.h"

#include "engine/render/SpriteRenderer.h"

REGISTER_COMPONENT(DebugFranjas, SceneComponent) {
    t.Field("rends", &DebugFranjas::rends);
}
