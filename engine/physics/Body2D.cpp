/*
 * Keeps a Box2D body in line with the component's fields and its scene object. EnsureBody makes
 * the body on demand, for OnEnable, SetVelocity or a collider that attaches. The setters for type
 * and gravity store the field first and touch the body only if it exists; creation then applies
 * whatever was stored. Disabling switches the body off but keeps it, while destruction first makes
 * the colliders forget their fixtures.
 */
#include "engine/physics/Body2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace {
const std::pair<const char*, BodyType> kTypeNames[] = {{"static", BodyType::Static},
                                                       {"kinematic", BodyType::Kinematic},
                                                       {"dynamic", BodyType::Dynamic}};
}  // namespace

REGISTER_COMPONENT(Body2D, SceneComponent) {
    t.Enum("bodyType", &Body2D::bodyType, kTypeNames);
    t.Field("gravityScale", &Body2D::gravityScale);
    t.Field("fixedRotation", &Body2D::fixedRotation);
    t.Field("linearDamping", &Body2D::linearDamping);
    t.Field("angularDamping", &Body2D::angularDamping);
    t.Method("MakeDynamic", &Body2D::MakeDynamic);
    t.Method("MakeKinematic", &Body2D::MakeKinematic);
    t.Method("SetGravityScale", &Body2D::SetGravityScale);
}

namespace {
b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Body2D::~Body2D() {
    // OnDestroy may have run DestroyBody already, so it has to tolerate a second call.
    if (Engine::Exists()) DestroyBody();
}

void Body2D::SetBodyType(BodyType type) {
    bodyType = type;
    if (B2Body()) B2Body()->SetType(ToBox2D(type));
}

Vec2 Body2D::Velocity() const {
    if (!B2Body()) return {};
    b2Vec2 v = B2Body()->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 v) {
    // A velocity has no field to wait in, so the body is created here rather than losing the
    // value.
    if (b2Body* b = EnsureBody()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Body2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (B2Body()) B2Body()->SetGravityScale(scale);
}

Vec2 Body2D::Position() const {
    if (!B2Body()) return Object()->Position().XY();
    b2Vec2 p = B2Body()->GetPosition();
    return {p.x, p.y};
}

void Body2D::SetPosition(Vec2 p) {
    Vec3 old = Object()->Position();
    Object()->SetPosition(Vec3(p.x, p.y, old.z));
    // The object has to move first, because the link takes the new place from it.
    if (B2Body()) _link.PullFromObject();
}

b2Body* Body2D::EnsureBody() {
    // The result is null if there is no body and the engine is gone, so callers test it.
    if (B2Body() || !Engine::Exists()) return B2Body();
    b2BodyDef def;
    def.type = ToBox2D(GetBodyType());
    def.enabled = IsActiveAndEnabled();
    _link.Create(Object(), def, this);
    ApplySettings();
    // The body must exist by now: a collider's Rebuild can call EnsureBody again, which then
    // returns at once instead of creating a second body.
    AdoptImplicitColliders();
    return B2Body();
}

void Body2D::ApplySettings() {
    b2Body* b = B2Body();
    b2BodyType type = ToBox2D(GetBodyType());
    // In Box2D a change of type drops the body's contacts and recomputes its mass, so it is made
    // only when the field really differs.
    if (b->GetType() != type) b->SetType(type);
    if (b->GetGravityScale() != gravityScale) b->SetGravityScale(gravityScale);
    if (b->IsFixedRotation() != fixedRotation) b->SetFixedRotation(fixedRotation);
    b->SetLinearDamping(linearDamping);
    b->SetAngularDamping(angularDamping);
}

// A body added after its colliders takes them over from their own implicit bodies.
void Body2D::AdoptImplicitColliders() {
    // Gathered before any is rebuilt, since Rebuild resets the two members tested here. Colliders
    // without a fixture are left out; they look for their body when they are built.
    std::vector<Collider2D*> adopt;
    Object()->ForEachInSubtree([&](SceneObject* o) {
        for (Collider2D* c : o->GetComponents<Collider2D>())
            if (c->_own && c->_fixture) adopt.push_back(c);
    });
    for (Collider2D* c : adopt) c->Rebuild();
}

void Body2D::RemoveCollider(Collider2D* c) {
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), c), _colliders.end());
}

void Body2D::DestroyBody() {
    // The body takes its fixtures with it.
    for (Collider2D* c : _colliders) {
        // With both pointers cleared, a later Detach neither destroys the fixture a second time
        // nor reaches for this component.
        c->_fixture = nullptr;
        c->_host = nullptr;
    }
    _colliders.clear();
    _link.Destroy();
}

void Body2D::OnEnable() {
    // Matters for a body that already exists, switched off by OnDisable or created while this
    // component was inactive.
    if (EnsureBody()) B2Body()->SetEnabled(true);
}

void Body2D::OnDisable() {
    if (B2Body()) B2Body()->SetEnabled(false);
}

void Body2D::OnDestroy() {
    DestroyBody();
}
