/*
 * Registers the component with an empty field list, as it holds no state.
 */
#include "game/bear/NaturalBear.h"

REGISTER_COMPONENT(NaturalBear, SceneComponent) {}
