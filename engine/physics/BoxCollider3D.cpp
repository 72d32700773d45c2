/*
 * Registers a box with the physics world and works out where a ray enters it. Intersect clips the
 * ray against the box's extent on one axis after another and keeps the span common to all three.
 */
#include "engine/physics/BoxCollider3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(BoxCollider3D, SceneComponent) {
    t.Field("center", &BoxCollider3D::center);
    t.Field("size", &BoxCollider3D::size);
    t.Field("layer", &BoxCollider3D::layer);
}

BoxCollider3D::~BoxCollider3D() {
    // OnDestroy may have run before; `_registered` makes the second call do nothing.
    if (Engine::Exists()) OnDestroy();
}

void BoxCollider3D::OnCreate() {
    PhysicsWorld::Get().AddBox(this);
    _registered = true;
}

void BoxCollider3D::OnDestroy() {
    if (!_registered) return;
    PhysicsWorld::Get().RemoveBox(this);
    _registered = false;
}

float BoxCollider3D::Intersect(Vec3 origin, Vec3 direction) const {
    Vec3 c = Object()->TransformPoint(center);
    Vec2 s = Object()->LossyScale();
    Vec3 half(std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z) / 2);
    const float o[3] = {origin.x, origin.y, origin.z},
                d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z};
    const float hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
    float enter = -INFINITY, exit = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses or is not limited by them, and
        // dividing by zero is avoided.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return -1;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    // For faces at x = 2 and 4, a ray from 0 with direction 2 enters at 1 and leaves at 2. A
    // negative `enter` means the box is behind the start or around it.
    return (enter <= exit && enter >= 0) ? enter : -1;
}
