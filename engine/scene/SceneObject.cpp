/*
 * Places objects in a parent-child tree and keeps their active state in step with it. Transforms
 * are stored relative to the parent, and world values are worked out by walking up the parents at
 * each call, so moving a parent moves what hangs below it. The active state works the other way:
 * it is cached in each object and pushed down by RefreshActive, which SetActive and SetParent call
 * after changing what it depends on. Attach and SetActive also start or end the work of
 * components, but not while the Engine is building.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 Rotate(Vec3 p, float degrees) {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    _components.clear();
}

// Scales, rotates, moves, then repeats this in each parent. With scale 2, angle 90 and position
// (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 scaled(local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z);
    Vec3 p = Rotate(scaled, _localRotation.z) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // The steps of TransformPoint are undone in reverse, so the topmost parent comes first.
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 r = Rotate(p - _localPosition, -_localRotation.z);
    // A zero scale flattens its axis and the local value can't be recovered; 0 is returned instead
    // of dividing by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, _localScale.x), div(r.y, _localScale.y), div(r.z, _localScale.z)};
}

Vec3 SceneObject::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float SceneObject::RotationZ() const {
    float parentAngle = _parent ? _parent->RotationZ() : 0.0f;
    return parentAngle + _localRotation.z;
}

void SceneObject::SetRotationZ(float worldDegrees) {
    float parentAngle = _parent ? _parent->RotationZ() : 0.0f;
    // The difference is not wrapped: a world angle of 10 under a parent at 30 is stored as -20.
    _localRotation.z = worldDegrees - parentAngle;
}

Vec2 SceneObject::LossyScale() const {
    Vec2 s(_localScale.x, _localScale.y);
    if (_parent) {
        Vec2 p = _parent->LossyScale();
        s = Vec2(s.x * p.x, s.y * p.y);
    }
    return s;
}

void SceneObject::DetachFromParent() {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    _parent = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == _parent) return;
    // Read before the links change, since both values are computed through the current parent.
    Vec3 world = Position();
    float angle = RotationZ();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // Scale is not compensated, so the object's world size can change under a scaled parent.
    if (keepWorld) {
        SetPosition(world);
        SetRotationZ(angle);
    }
    RefreshActive();
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* c : _children)
        if (c->name == childName) return c;
    // Direct children are all checked before any deeper level, so a nearer match wins over one
    // inside an earlier sibling.
    for (SceneObject* c : _children)
        if (SceneObject* f = c->FindChild(childName)) return f;
    return nullptr;
}

void SceneObject::RefreshActive() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto& c : _components) c->RefreshRunnable();
    for (SceneObject* ch : _children) ch->RefreshActive();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActive();
    TraceLine("active").Str("obj", name).Bool("value", active);
    bool now = ActiveInHierarchy();
    // Below an inactive parent the object's own flag changes but its state in the hierarchy does
    // not, so no callbacks are due.
    if (was == now || !Engine::Exists() || Engine::Get().Building() || _pendingDestroy) return;
    if (now) {
        Engine::Get().Activate(this);
        return;
    }
    // Deactivating disables what was running below and ends its sequences.
    std::function<void(SceneObject*, bool)> retire = [&](SceneObject* o, bool root) {
        // The root's own flag has just been cleared, so it is exempt. A descendant switched off
        // itself was inactive already, along with everything below it.
        if (!root && !o->_activeSelf) return;
        for (auto& c : o->_components) {
            if (!c->_created) continue;
            if (c->_enabled) c->OnDisable();
            c->StopSequences();
        }
        for (SceneObject* ch : o->_children) retire(ch, false);
    };
    retire(this, true);
}

SceneComponent* SceneObject::Attach(std::unique_ptr<SceneComponent> c) {
    SceneComponent* raw = c.get();
    raw->_object = this;
    raw->RefreshRunnable();
    _components.push_back(std::move(c));
    if (Engine::Exists() && !Engine::Get().Building() && ActiveInHierarchy()) {
        raw->_created = true;
        Engine::Get().ComponentCreated(raw);
        raw->OnCreate();
        // OnCreate may have disabled the component or marked it for destruction, so both flags are
        // read after it.
        if (raw->_enabled && !raw->_pendingDestroy) {
            raw->OnEnable();
            Engine::Get().QueueStart(raw);
        }
    }
    return raw;
}

const RecordInfo& SceneObject::Keys() {
    static const RecordInfo keys = [] {
        RecordInfo info;
        info.name = "object";
        RecordBuilder<SceneObject>(info)
            .Field("name", &SceneObject::name)
            .Field("tag", &SceneObject::tag)
            .Field("active", &SceneObject::_activeSelf)
            .Field("layer", &SceneObject::layer)
            .Field("position", &SceneObject::_localPosition)
            .Field("rotation", &SceneObject::_localRotation)
            .Field("scale", &SceneObject::_localScale);
        return info;
    }();
    return keys;
}
