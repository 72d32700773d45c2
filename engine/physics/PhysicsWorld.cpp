/*
 * Owns the Box2D world and keeps it and the scene in agreement. New colliders and springs wait in
 * queues until the next step or query builds them. A step builds, applies body settings, pulls
 * moved transforms in, tunes the springs, simulates, and then writes the results back; contacts go
 * out in a separate call afterwards. Links, springs and boxes are listed as plain pointers, so
 * each must be removed before it is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Body2D.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/ContactDispatcher.h"
#include "engine/physics/detail/Handle.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/SceneObject.h"

namespace {
// Solver passes per step: more make joints and stacks firmer but cost more time.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Removes every copy of x and does nothing when it is absent, so removing twice does no harm.
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Asked for on every body, query and raycast: the attached world is kept at hand.
    if (s_attached) return *s_attached;
    Engine& engine = Engine::Get();
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld* world = owned.get();
    // The engine owns the world from here on; s_attached and the pick hook only borrow it.
    engine.AttachWorld(std::move(owned));
    engine.pickObject = [world](Vec2 screen) { return world->PickScreen(screen); };
    s_attached = world;
    return *world;
}

// Box2D drops joints on its own when one of their bodies goes; the spring must know.
class PhysicsWorld::JointWatch : public b2DestructionListener {
public:
    explicit JointWatch(PhysicsWorld& world) : _world(world) {}
    void SayGoodbye(b2Joint* joint) override {
        Entity* e = PhysicsHandle::Resolve(joint->GetUserData().pointer);
        if (auto* spring = dynamic_cast<SpringJoint2D*>(e)) {
            // The pointer is cleared because Box2D frees the joint itself; a later DestroyJoint
            // then returns early.
            spring->JointLost();
            _world.RemoveSpring(spring);
        }
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& _world;
};

// Colliders without a Body2D on one object or one hierarchy are parts of one thing: once
// code moves it they all simulate, and must not report each other.
class PhysicsWorld::PartsFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Box2D's own category, mask and group rules come first; the rule for parts can only
        // refuse more.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        Collider2D* ca = ColliderOf(a->GetUserData().pointer);
        Collider2D* cb = ColliderOf(b->GetUserData().pointer);
        if (!ca || !cb || !ca->Implicit() || !cb->Implicit()) return true;
        // Either object may be the ancestor, so both directions are tried.
        return !Related(ca->Object(), cb->Object()) && !Related(cb->Object(), ca->Object());
    }

private:
    static bool Related(const SceneObject* ancestor, const SceneObject* o) {
        // The walk starts at the object itself, so two colliders on one object count as related.
        for (; o; o = o->Parent())
            if (o == ancestor) return true;
        return false;
    }
};

PhysicsWorld::PhysicsWorld()
    : _contacts(std::make_unique<ContactDispatcher>()),
      _jointWatch(std::make_unique<JointWatch>(*this)),
      _partsFilter(std::make_unique<PartsFilter>()),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    // Box2D keeps plain pointers to these three. They are declared before _world, so they are
    // destroyed after it.
    _world->SetContactListener(_contacts.get());
    _world->SetDestructionListener(_jointWatch.get());
    _world->SetContactFilter(_partsFilter.get());
}

PhysicsWorld::~PhysicsWorld() {
    if (s_attached == this) s_attached = nullptr;
    // The bodies and joints go with the world. Clearing the pointers makes a later Destroy or
    // DestroyJoint do nothing instead of freeing them again.
    for (BodyLink* link : _links) link->Forget();
    for (SpringJoint2D* s : _springs) s->JointLost();
}

Collider2D* PhysicsWorld::ColliderOf(uintptr_t fixtureUserData) {
    // The cast is unchecked: pass only the user data of a fixture, never that of a joint, which
    // holds a spring's handle.
    return static_cast<Collider2D*>(PhysicsHandle::Resolve(fixtureUserData));
}

void PhysicsWorld::RemoveLink(BodyLink* link) {
    Erase(_links, link);
}
void PhysicsWorld::RemoveSpring(SpringJoint2D* s) {
    Erase(_springs, s);
}
void PhysicsWorld::RemoveBox(BoxCollider3D* b) {
    Erase(_boxes, b);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // Box2D also drops the joints on this body, which reaches their springs through JointWatch.
    _world->DestroyBody(body);
}

b2Body* PhysicsWorld::Ground() {
    if (!_ground) {
        b2BodyDef def;
        _ground = _world->CreateBody(&def);
    }
    return _ground;
}

void PhysicsWorld::QueueCollider(Collider2D* c) {
    _queuedColliders.emplace_back(c);
}
void PhysicsWorld::QueueSpring(SpringJoint2D* s) {
    _queuedSprings.emplace_back(s);
}

void PhysicsWorld::BuildQueued() {
    // Fixtures come before joints, so that a spring tuned on creation sees the mass they give its
    // bodies.
    for (auto& c : _queuedColliders)
        if (c) c->Build();
    _queuedColliders.clear();
    for (auto& s : _queuedSprings)
        if (s) s->Build();
    _queuedSprings.clear();
}

void PhysicsWorld::FollowTransforms() {
    BuildQueued();
    for (BodyLink* link : _links) {
        if (Body2D* owner = link->Owner()) owner->ApplySettings();
        link->PullFromObject();
    }
}

void PhysicsWorld::Step(float dt) {
    FollowTransforms();
    // Comes after FollowTransforms, which can turn a body dynamic and so change the masses that
    // stiffness is computed from.
    for (SpringJoint2D* s : _springs) s->Tune();
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    for (BodyLink* link : _links) link->PushToObject();
}

void PhysicsWorld::DispatchContacts() {
    _contacts->Dispatch();
}
