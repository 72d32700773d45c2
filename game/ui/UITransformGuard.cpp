/*
 * Registers the marker type with no fields or methods.
 */
#include "game/ui/UITransformGuard.h"

REGISTER_COMPONENT(UITransformGuard, SceneComponent) {}
