/*
 * Answers ray and point questions about the scene. The two 2D queries first call FollowTransforms,
 * so queued colliders are built and moved objects count at their new places; then a callback
 * object filters what Box2D reports and keeps the answer. The 3D ray does not use Box2D: it tests
 * the registered boxes in turn and keeps the nearest.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace {
// Box2D reports every fixture on the ray, sensors and switched-off ones too: those we
// skip return -1; a kept hit returns its fraction so that only nearer ones follow.
class FirstHit : public b2RayCastCallback {
public:
    explicit FirstHit(bool hitTriggers) : _hitTriggers(hitTriggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = PhysicsWorld::ColliderOf(fixture->GetUserData().pointer);
        if (!c || !c->Collides() || (c->isTrigger && !_hitTriggers)) return -1;
        hit.collider = c;
        hit.object = c->Object();
        hit.point = Vec2(point.x, point.y);
        hit.normal = Vec2(normal.x, normal.y);
        hit.fraction = fraction;
        return fraction;
    }
    RaycastHit hit;

private:
    bool _hitTriggers;
};

class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 p) : _point(p) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = PhysicsWorld::ColliderOf(fixture->GetUserData().pointer);
        if (!c || !c->Collides() || c->Object()->PendingDestroy()) return true;
        // Box2D picks candidates by bounding box, so the exact shape must still be tested.
        if (!fixture->TestPoint(_point)) return true;
        float z = c->Object()->Position().z;
        // On equal z the object reported first stays.
        if (!best || z < _bestZ) {
            best = c->Object();
            _bestZ = z;
        }
        // True asks Box2D to go on: the lowest z is known only after the last candidate.
        return true;
    }
    SceneObject* best = nullptr;

private:
    b2Vec2 _point;
    float _bestZ = 0;
};
}  // namespace

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float length, bool hitTriggers) {
    FirstHit cast(hitTriggers);
    float dirLength = direction.Length();
    // The negated comparisons turn away NaN as well as zero and negative lengths.
    if (!(length > 0) || !(dirLength > 0)) return cast.hit;
    FollowTransforms();
    // The direction need not be a unit vector: (0, 2) with length 5 is scaled by 2.5 and ends 5
    // units away.
    Vec2 end = origin + direction * (length / dirLength);
    _world->RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return cast.hit;
}

SceneObject* PhysicsWorld::Pick(Vec2 worldPoint) {
    FollowTransforms();
    b2Vec2 p(worldPoint.x, worldPoint.y);
    PointQuery query(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    _world->QueryAABB(&query, box);
    return query.best;
}

bool PhysicsWorld::Raycast3D(Vec3 origin, Vec3 direction, int layerMask, Vec3& hit) const {
    float best = INFINITY;
    for (BoxCollider3D* b : _boxes) {
        // The range check keeps the shift below within the 32 bits of the mask.
        if (!b->IsAlive() || !b->IsActiveAndEnabled() || b->layer < 0 || b->layer > 31) continue;
        if (!(static_cast<unsigned>(layerMask) & (1u << b->layer))) continue;
        float t = b->Intersect(origin, direction);
        // A negative t is a miss. t counts in lengths of `direction`, which is why the hit point
        // below needs no normalizing.
        if (t >= 0 && t < best) best = t;
    }
    if (best == INFINITY) return false;
    hit = origin + direction * best;
    return true;
}
