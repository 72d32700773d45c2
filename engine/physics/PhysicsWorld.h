#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/foundation/Entity.h"
#include "engine/math/Vec.h"
#include "engine/scene/Engine.h"

class b2Body;
class b2World;
class BodyLink;
class BoxCollider3D;
class Collider2D;
class ContactDispatcher;
class SceneObject;
class SpringJoint2D;

struct RaycastHit {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0;  // of the cast length
    explicit operator bool() const { return collider != nullptr; }
};

// The Box2D world of the running game. Contacts found during a step are recorded and
// dispatched after it, never from inside Box2D's callbacks, so component code never runs
// while the world is locked and may create and destroy bodies in its handlers.
class PhysicsWorld : public FixedStepWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The running engine's world, attached to it on first use.
    static PhysicsWorld& Get();

    // Screen point to world point for picking; the camera sets it.
    std::function<Vec2(Vec2 screen)> screenToWorld = [](Vec2 screen) { return screen; };

    // Moves bodies of transform-driven objects to their transforms, steps, records contacts,
    // and writes simulated bodies back to their objects.
    void Step(float dt);
    // Sends the contacts recorded during the last step to the components concerned.
    void DispatchContacts();
    void FixedStep(float dt) override {
        Step(dt);
        DispatchContacts();
    }

    // The first enabled collider along the ray, or no hit.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float length, bool hitTriggers = true);
    // The active object whose enabled collider contains the point; the lowest z wins.
    SceneObject* Pick(Vec2 worldPoint);
    SceneObject* PickScreen(Vec2 screen) { return Pick(screenToWorld(screen)); }
    // Nearest enabled BoxCollider3D on the mask's layers hit by the ray (any length).
    bool Raycast3D(Vec3 origin, Vec3 direction, int layerMask, Vec3& hit) const;

    // Bookkeeping of the physics components. Fixtures and joints are built at the next
    // step or query, so code may set a new component's fields after adding it.
    void QueueCollider(Collider2D* c);
    void QueueSpring(SpringJoint2D* s);
    void AddLink(BodyLink* link) { _links.push_back(link); }
    void RemoveLink(BodyLink* link);
    void DestroyBody(b2Body* body);
    void AddSpring(SpringJoint2D* s) { _springs.push_back(s); }
    void RemoveSpring(SpringJoint2D* s);
    void AddBox(BoxCollider3D* b) { _boxes.push_back(b); }
    void RemoveBox(BoxCollider3D* b);
    // A static body at the origin for joints anchored to the world.
    b2Body* Ground();
    static Collider2D* ColliderOf(uintptr_t fixtureUserData);

private:
    // Only the physics components reach the Box2D world itself.
    static inline PhysicsWorld* s_attached = nullptr;  // the running engine's
    friend class BodyLink;
    friend class SpringJoint2D;
    b2World& World() { return *_world; }
    class JointWatch;
    class PartsFilter;
    void BuildQueued();
    void FollowTransforms();

    std::unique_ptr<ContactDispatcher> _contacts;
    std::unique_ptr<JointWatch> _jointWatch;
    std::unique_ptr<PartsFilter> _partsFilter;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    std::vector<BodyLink*> _links;
    std::vector<SpringJoint2D*> _springs;
    std::vector<BoxCollider3D*> _boxes;
    std::vector<Ref<Collider2D>> _queuedColliders;
    std::vector<Ref<SpringJoint2D>> _queuedSprings;
};
