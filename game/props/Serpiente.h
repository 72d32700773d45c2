#pragma once
#include "engine/scene/SceneComponent.h"

// A marker the level's snake objects carry; it has no behaviour.
class Serpiente : public SceneComponent {
public:
    COMPONENT_TYPE(Serpiente)
};
