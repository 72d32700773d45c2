#pragma once
#include "engine/physics/PhysicsWorld.h"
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
    // The first collider along a ray, the bear's own body aside (it would always be the first).
    RaycastHit CastPastBear(Vec2 origin, Vec2 direction, float length, bool hitTriggers) const;
};
