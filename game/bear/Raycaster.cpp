#include "game/bear/Raycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

REGISTER_COMPONENT(Raycaster, SceneComponent) {
    t.Field("isBlocked", &Raycaster::isBlocked);
    t.Field("source", &Raycaster::source);
    t.Field("blockedBy", &Raycaster::blockedBy);
    t.Field("bearCollider", &Raycaster::bearCollider);
}

void Raycaster::Update() {
    Vec2 from = Object()->Position().XY();
    Vec2 direction = from - source->Position().XY();
    // The bear's own body would always be the first hit.
    bearCollider->SetEnabled(false);
    RaycastHit hit = PhysicsWorld::Get().Raycast(from, direction, direction.Length(), true);
    bearCollider->SetEnabled(true);
    // A trigger in front of a solid hides it: only the first hit counts.
    isBlocked = hit && !hit.collider->isTrigger;
    blockedBy = isBlocked ? hit.object : nullptr;
}
