#pragma once
#include "engine/scene/SceneComponent.h"

// The credits screen; its button leads to the donate page.
class Credits : public SceneComponent {
public:
    COMPONENT_TYPE(Credits)

    void LoadDonate();
};
