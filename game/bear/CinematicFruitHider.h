#pragma once
#include "engine/scene/Engine.h"

// Hides a fruit object for as long as a blocker object is switched on.
class CinematicFruitHider : public SceneComponent {
public:
    COMPONENT_TYPE(CinematicFruitHider)
    Ref<SceneObject> blocker;
    Ref<SceneObject> fruit;

    void Update() override;
};
