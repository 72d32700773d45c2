/*
 * Registers the marker under its name, with no fields or methods.
 */
#include "game/props/Serpiente.h"

REGISTER_COMPONENT(Serpiente, SceneComponent) {}
