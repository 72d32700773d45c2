#pragma once
#include "engine/scene/SceneComponent.h"

// The intro comic: its button starts the story level, fading the menu music out.
class Comic : public SceneComponent {
public:
    COMPONENT_TYPE(Comic)

    void StartEscena1();
};
