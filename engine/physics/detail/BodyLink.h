#pragma once
#include "engine/math/Vec.h"

class b2Body;
class Body2D;
struct b2BodyDef;
class SceneObject;

// One Box2D body that mirrors a SceneObject: code that moves the object moves the body
// before the next step, and a simulated body writes its place back after the step.
class BodyLink {
public:
    BodyLink() = default;
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;
    ~BodyLink() { Destroy(); }

    // With no owner the body is implicit: it serves a collider with no Body2D above it
    // and starts static.
    void Create(SceneObject* object, b2BodyDef& def, Body2D* owner);
    void Destroy();
    // The world is going away and takes the body with it.
    void Forget() { _body = nullptr; }
    b2Body* Body() const { return _body; }
    SceneObject* Object() const { return _object; }
    Body2D* Owner() const { return _owner; }
    // An implicit body whose object was moved by code: it simulates as a weightless,
    // never sleeping dynamic body of sensors, so Box2D reports its overlaps.
    bool MovedByCode() const { return _movedByCode; }

    // Before a step: follows the object if its transform changed since the last sync.
    void PullFromObject();
    // After a step: writes a simulated body's position and angle to the object.
    void PushToObject();

private:
    void Remember();
    void BecomeMovedByCode();

    SceneObject* _object = nullptr;
    b2Body* _body = nullptr;
    Body2D* _owner = nullptr;
    bool _movedByCode = false;
    Vec2 _syncedPosition;
    float _syncedAngle = 0;
};
