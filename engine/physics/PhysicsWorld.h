#pragma once
#include <memory>

#include "engine/math/Vec.h"

class b2World;
class SceneObject;

// The Box2D world of the running game. Contacts found during a step are recorded and
// dispatched after it, never from inside Box2D's callbacks.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    b2World& World() { return *_world; }
    // Moves bodies of transform-driven objects to their transforms, steps, records contacts.
    void Step(float dt);
    // Sends the contacts recorded during the last step to the components concerned.
    void DispatchContacts();
    // The topmost active object whose collider contains the world point, or null.
    SceneObject* Pick(Vec2 worldPoint);

private:
    std::unique_ptr<b2World> _world;
};
