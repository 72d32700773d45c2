#pragma once
#include "engine/scene/Engine.h"

// Hides a fruit object when the scene asks (a control or an animation event).
class UIFruitHider : public SceneComponent {
public:
    COMPONENT_TYPE(UIFruitHider)
    Ref<SceneObject> fruit;

    void DisableFruit();
};
