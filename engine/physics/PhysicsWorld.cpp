#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { _world->Step(dt, 8, 3); }

void PhysicsWorld::DispatchContacts() {}

SceneObject* PhysicsWorld::Pick(Vec2) { return nullptr; }
