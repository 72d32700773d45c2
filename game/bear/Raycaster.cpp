#include "game/bear/Raycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

REGISTER_COMPONENT(Raycaster, SceneComponent) {
    t.Field("isBlocked", &Raycaster::isBlocked);
    t.Field("source", &Raycaster::source);
    t.Field("blockedBy", &Raycaster::blockedBy);
    t.Field("bearCollider", &Raycaster::bearCollider);
}

RaycastHit Raycaster::CastPastBear(Vec2 origin, Vec2 direction, float length,
                                   bool hitTriggers) const {
    // A scene may have switched the bear's collider off; the cast leaves it as it found it.
    bool was = bearCollider->Enabled();
    bearCollider->SetEnabled(false);
    RaycastHit hit = PhysicsWorld::Get().Raycast(origin, direction, length, hitTriggers);
    bearCollider->SetEnabled(was);
    return hit;
}

void Raycaster::Update() {
    Vec2 from = Object()->Position().XY();
    Vec2 direction = from - source->Position().XY();
    RaycastHit hit = CastPastBear(from, direction, direction.Length(), true);
    // A trigger in front of a solid hides it: only the first hit counts.
    isBlocked = hit && !hit.collider->isTrigger;
    blockedBy = isBlocked ? hit.object : nullptr;
}
