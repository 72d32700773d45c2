/*
 * Keeps a body and its object in the same place by remembering the transform they last shared.
 * PullFromObject moves the body when the object has left that transform; PushToObject writes a
 * simulated body back and remembers the result, so that its own write is not taken for a move by
 * code. Objects use degrees, Box2D radians.
 */
#include "engine/physics/detail/BodyLink.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr float kDegToRad = b2_pi / 180.0f;
}

void BodyLink::Create(SceneObject* object, b2BodyDef& def, Body2D* owner) {
    Destroy();
    _object = object;
    _owner = owner;
    _movedByCode = false;
    Vec3 p = object->Position();
    def.position.Set(p.x, p.y);
    def.angle = object->RotationZ() * kDegToRad;
    PhysicsWorld& world = PhysicsWorld::Get();
    _body = world.World().CreateBody(&def);
    world.AddLink(this);
    // Without this the first pull would see a change and turn an implicit body into a moved one.
    Remember();
}

void BodyLink::Destroy() {
    if (!_body) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.RemoveLink(this);
    world.DestroyBody(_body);
    _body = nullptr;
}

void BodyLink::Remember() {
    Vec3 p = _object->Position();
    _syncedPosition = Vec2(p.x, p.y);
    _syncedAngle = _object->RotationZ();
}

void BodyLink::PullFromObject() {
    Vec3 p = _object->Position();
    float angle = _object->RotationZ();
    if (Vec2(p.x, p.y) == _syncedPosition && angle == _syncedAngle) return;
    if (!_owner && !_movedByCode) BecomeMovedByCode();
    _body->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
    // A sleeping body's contacts are not updated until it wakes.
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    _syncedPosition = Vec2(p.x, p.y);
    _syncedAngle = angle;
}

void BodyLink::BecomeMovedByCode() {
    _movedByCode = true;
    // Box2D makes no contact between two bodies when neither is dynamic.
    _body->SetType(b2_dynamicBody);
    _body->SetGravityScale(0);
    _body->SetSleepingAllowed(false);
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(true);
}

void BodyLink::PushToObject() {
    // Implicit bodies never write back, and a sleeping body has not moved.
    if (!_owner || _body->GetType() == b2_staticBody || !_body->IsAwake() || !_body->IsEnabled())
        return;
    b2Vec2 p = _body->GetPosition();
    Vec3 old = _object->Position();
    _object->SetPosition(Vec3(p.x, p.y, old.z));
    _object->SetRotationZ(_body->GetAngle() / kDegToRad);
    Remember();
}
