#pragma once
#include "engine/scene/Engine.h"

// Leaves a paw print under the finger at every press outside the on-screen controls.
class TouchIndicatorSpawner : public SceneComponent {
public:
    COMPONENT_TYPE(TouchIndicatorSpawner)
    Ref<SceneObject> canvas;
    Ref<SceneObject> paw;

    void Update() override;
};
