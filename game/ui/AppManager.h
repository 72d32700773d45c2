#pragma once
#include "engine/scene/SceneComponent.h"

// A marker the menu scenes carry; it has no behaviour.
class AppManager : public SceneComponent {
public:
    COMPONENT_TYPE(AppManager)
};
