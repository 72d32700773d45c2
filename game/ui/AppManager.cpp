/*
 * Registers the menu marker by name, with nothing to set.
 */
#include "game/ui/AppManager.h"

REGISTER_COMPONENT(AppManager, SceneComponent) {}
