/*
 * Joins two bodies with a Box2D distance joint that acts as a spring, a rigid rod or a spring with
 * a longest stretch. Enabling only queues the component; the world calls Build before its next
 * step or query, and Tune before each step. A null _joint means that nothing is built, and
 * disabling, destroying or losing the joint leads back to that state.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Body2D.h"
#include "engine/physics/detail/Handle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SpringJoint2D, SceneComponent) {
    t.Field("connectedBody", &SpringJoint2D::connectedBody);
    t.Field("anchor", &SpringJoint2D::anchor);
    t.Field("connectedAnchor", &SpringJoint2D::connectedAnchor);
    t.Field("distance", &SpringJoint2D::distance);
    t.Field("frequency", &SpringJoint2D::frequency);
    t.Field("dampingRatio", &SpringJoint2D::dampingRatio);
    t.Field("maxDistance", &SpringJoint2D::maxDistance);
    t.Method("SetDistance", &SpringJoint2D::SetDistance);
}

namespace {
// Box2D's own "no limit" (the largest float) turns the limit's bias into infinity, which
// gives NaN positions while neither body is dynamic (a kinematic fruit on a world anchor).
constexpr float kNoLimit = 1e6f;
}  // namespace

SpringJoint2D::~SpringJoint2D() {
    // DestroyJoint reaches the world through the engine, so it is skipped once there is no engine.
    if (Engine::Exists()) DestroyJoint();
}

void SpringJoint2D::OnEnable() {
    PhysicsWorld::Get().QueueSpring(this);
}

void SpringJoint2D::Build() {
    // The component may have been switched off since it was queued.
    if (IsActiveAndEnabled()) CreateJoint();
}

void SpringJoint2D::CreateJoint() {
    // A spring queued twice still gets one joint.
    if (_joint) return;
    Body2D* own = GetComponent<Body2D>();
    if (!own) {
        Log("SpringJoint2D on object '" + Object()->name + "': the object has no Body2D");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    b2DistanceJointDef def;
    def.bodyA = own->EnsureBody();
    def.bodyB = connectedBody ? connectedBody->EnsureBody() : world.Ground();
    // Box2D cannot join a body to itself.
    if (!def.bodyA || !def.bodyB || def.bodyA == def.bodyB) return;
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
    def.userData.pointer = PhysicsHandle::Of(this);
    _joint = static_cast<b2DistanceJoint*>(world.World().CreateJoint(&def));
    world.AddSpring(this);
    ApplyLengths();
    Tune();
}

void SpringJoint2D::DestroyJoint() {
    if (!_joint) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Box2D does not call the destruction listener for a joint destroyed directly, so the spring
    // leaves the world's list here.
    world.RemoveSpring(this);
    world.World().DestroyJoint(_joint);
    _joint = nullptr;
}

void SpringJoint2D::SetDistance(float d) {
    distance = d;
    if (!_joint) return;
    ApplyLengths();
    // A new length does not wake sleeping bodies, which would stay where they are.
    _joint->GetBodyA()->SetAwake(true);
    _joint->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::ApplyLengths() {
    // Box2D keeps min <= max on every call, so open the range before narrowing it.
    float length = std::max(distance, b2_linearSlop);
    bool rigid = frequency <= 0;
    float max = rigid ? length : (maxDistance > 0 ? maxDistance : kNoLimit);
    _joint->SetLength(length);
    // Going from a rigid 1 to a rigid 3, setting the minimum to 3 first would clamp it to the old
    // maximum of 1. Lowering the minimum, raising the maximum and then raising the minimum ends at
    // 3 and 3.
    _joint->SetMinLength(b2_linearSlop);
    _joint->SetMaxLength(max);
    _joint->SetMinLength(rigid ? length : b2_linearSlop);
}

void SpringJoint2D::Tune() {
    if (!_joint) return;
    float stiffness = 0, damping = 0;
    // At zero frequency both values stay 0, and the equal minimum and maximum lengths hold the
    // distance.
    if (frequency > 0)
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, _joint->GetBodyA(),
                          _joint->GetBodyB());
    _joint->SetStiffness(stiffness);
    _joint->SetDamping(damping);
}
