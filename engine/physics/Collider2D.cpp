/*
 * Puts a collider's shape on a Box2D body as a fixture and takes it off again. OnEnable queues a
 * collider that has no fixture, and Build later runs Attach, which picks the body, has the
 * subclass make the shape in that body's frame and creates the fixture. Disabling leaves the
 * fixture in place and only changes its collision mask. At most one of `_host` and `_own` is set,
 * and Detach clears both.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Handle.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(Collider2D, SceneComponent) {
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("offset", &Collider2D::offset);
    t.Field("density", &Collider2D::density);
    t.Field("friction", &Collider2D::friction);
    t.Field("restitution", &Collider2D::restitution);
    t.Check(&Collider2D::CheckShape);
}

namespace {
constexpr float kDegToRad = b2_pi / 180.0f;

Body2D* NearestBody(SceneObject* o) {
    for (; o; o = o->Parent())
        if (Body2D* b = o->GetComponent<Body2D>()) return b;
    return nullptr;
}
}  // namespace

ShapeFrame::ShapeFrame(SceneObject* collider, SceneObject* body) : _collider(collider) {
    Vec3 p = body->Position();
    _bodyPosition = Vec2(p.x, p.y);
    // The minus sign undoes the body's rotation. With the body at 90 degrees, cos is 0 and sin is
    // -1, so Point turns a world offset of (0, 2) into (2, 0). The body's scale is not divided
    // out, so shapes keep their world size.
    float a = -body->RotationZ() * kDegToRad;
    _cos = std::cos(a);
    _sin = std::sin(a);
}

Vec2 ShapeFrame::Point(Vec2 local) const {
    Vec3 w = _collider->TransformPoint(Vec3(local));
    Vec2 d(w.x - _bodyPosition.x, w.y - _bodyPosition.y);
    return Vec2(d.x * _cos - d.y * _sin, d.x * _sin + d.y * _cos);
}

float ShapeFrame::Radius(float local) const {
    Vec2 s = _collider->LossyScale();
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (-2, 1)
    // gives 1.
    return local * std::max(std::fabs(s.x), std::fabs(s.y));
}

Collider2D::~Collider2D() {
    if (Engine::Exists()) Detach();
}

bool Collider2D::Collides() const {
    return _fixture && IsAlive() && IsActiveAndEnabled();
}

std::string Collider2D::Describe(const char* field) const {
    return std::string(ComponentTypeName()) + " on object '" + Object()->name + "', field " + field;
}

void Collider2D::OnEnable() {
    if (_fixture)
        ApplyFilter();
    else
        PhysicsWorld::Get().QueueCollider(this);
}

void Collider2D::Build() {
    if (!_fixture && IsActiveAndEnabled()) Attach();
}

void Collider2D::OnDisable() {
    ApplyFilter();
}

void Collider2D::OnDestroy() {
    Detach();
}

void Collider2D::Rebuild() {
    // A collider that is switched off ends up without a fixture here; OnEnable queues it later.
    Detach();
    Build();
}

// The shape as the scene places it, in the frame of the body it will join.
void Collider2D::CheckShape(Collider2D& c, const ContentReport& report) {
    Body2D* host = NearestBody(c.Object());
    ShapeProblem why;
    if (!c.MakeShape(ShapeFrame(c.Object(), host ? host->Object() : c.Object()), why))
        report(why.field, why.message);
}

void ShapeDelete::operator()(b2Shape* shape) const {
    // The block must go back under the concrete shape's size, which is why the deleter carries it;
    // sizeof(b2Shape) could name another size class.
    shape->~b2Shape();
    SmallBlocks::Free(shape, size);
}

void Collider2D::Attach() {
    b2Body* body = nullptr;
    SceneObject* frameObject = Object();
    if (Body2D* host = NearestBody(Object())) {
        _host = host;
        // This can rebuild other colliders below the host, but not this one, which has neither
        // `_own` nor a fixture yet.
        body = host->EnsureBody();
        frameObject = host->Object();
    } else {
        _own = std::make_unique<BodyLink>();
        // A default b2BodyDef describes a static body.
        b2BodyDef def;
        _own->Create(Object(), def, nullptr);
        body = _own->Body();
    }
    ShapeProblem why;
    ShapePtr shape = MakeShape(ShapeFrame(Object(), frameObject), why);
    if (!shape) Log(Describe(why.field) + ": " + why.message);
    if (!shape || !body) {
        // Clears the `_host` or `_own` set above, so a later Build starts afresh.
        Detach();
        return;
    }
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.isSensor = isTrigger;
    def.userData.pointer = PhysicsHandle::Of(this);
    _fixture = body->CreateFixture(&def);
    if (_host) _host->AddCollider(this);
    ApplyFilter();
}

void Collider2D::Detach() {
    if (_host) {
        _host->RemoveCollider(this);
        // Destroyed by hand because the host's body lives on without it.
        if (_fixture && _host->B2Body()) _host->B2Body()->DestroyFixture(_fixture);
    }
    _own.reset();
    _fixture = nullptr;
    _host = nullptr;
}

void Collider2D::ApplyFilter() {
    if (!_fixture) return;
    b2Filter filter = _fixture->GetFilterData();
    uint16 mask = Collides() ? 0xFFFF : 0;
    // Box2D only marks the contacts here and filters them in the next step, so a mask that goes to
    // 0 and back before then leaves them alive.
    if (filter.maskBits == mask) return;
    filter.maskBits = mask;
    _fixture->SetFilterData(filter);
}
