#pragma once
#include "engine/scene/Engine.h"

class Collider2D;

// A short feeler beside the bear: reports whether a solid collider lies on the stretch
// beyond this object, pointing away from `source`, as long again as its distance from it.
class Raycaster : public SceneComponent {
public:
    COMPONENT_TYPE(Raycaster)
    bool isBlocked = false;
    Ref<SceneObject> source;
    Ref<SceneObject> blockedBy;
    Ref<Collider2D> bearCollider;

    void Update() override;
};
