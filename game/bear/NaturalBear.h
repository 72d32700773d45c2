#pragma once
#include "engine/scene/Engine.h"

// Marks a bear object as one of the story's plain bears; carries nothing.
class NaturalBear : public SceneComponent {
public:
    COMPONENT_TYPE(NaturalBear)
};
