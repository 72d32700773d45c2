#pragma once
#include "engine/scene/Engine.h"

// Switches the canvas on when the scene starts, so that it may be kept off while edited.
class UIGuard : public SceneComponent {
public:
    COMPONENT_TYPE(UIGuard)
    Ref<SceneObject> ui;

    void OnCreate() override;
};
