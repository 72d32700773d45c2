/*
 * Registers the base component's drawing order and visibility by field name.
 */
#include "engine/render/Drawable.h"

REGISTER_COMPONENT(Drawable, SceneComponent) {
    t.Field("sortingOrder", &Drawable::sortingOrder);
    t.Field("visible", &Drawable::visible);
}
