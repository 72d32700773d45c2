/*
 * Registers a component with no fields, used purely as a marker.
 */
#include "game/cinematics/JumpTriggerer.h"

REGISTER_COMPONENT(JumpTriggerer, SceneComponent) {}
