#include "engine/rig/RigAnimation.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(RigAnimation, Drawable) {
    t.Field("rig", &RigAnimation::rig);
    t.Field("initialAnimation", &RigAnimation::initialAnimation);
    t.Field("loop", &RigAnimation::loop);
    t.Field("timeScale", &RigAnimation::timeScale);
    t.Field("flipX", &RigAnimation::flipX);
    t.Field("UpdateLocal", &RigAnimation::UpdateLocal);
    t.Field("UpdateWorld", &RigAnimation::UpdateWorld);
    t.Method("SetMeshVisible", &RigAnimation::SetMeshVisible);
    t.Method("Advance", &RigAnimation::Advance);
}

void RigAnimation::EnsureRig() {
    _state.SetOwner(Object());
    if (rig.Get() == _built) return;
    _built = rig.Get();
    _state.SetRig(rig.asset);
    if (_built) _skeleton.Build(*_built);
}

RigState* RigAnimation::State() {
    EnsureRig();
    return &_state;
}

RigBone* RigAnimation::FindBone(const std::string& name) {
    EnsureRig();
    return _skeleton.FindBone(name);
}

void RigAnimation::OnCreate() {
    EnsureRig();
}

void RigAnimation::Start() {
    EnsureRig();
    if (!initialAnimation.empty() && !_state.GetCurrent(0))
        _state.SetAnimation(0, initialAnimation, loop);
}

Affine2 RigAnimation::RootMatrix() const {
    SceneObject* o = Object();
    Vec2 scale = o->LossyScale();
    if (flipX) scale.x = -scale.x;
    return Affine2::Make(o->Position().XY(), o->RotationZ(), scale);
}

void RigAnimation::Advance(float seconds) {
    EnsureRig();
    _state.Update(seconds);
    if (!_built) return;
    _skeleton.SetToRest();
    _state.Apply(_skeleton);
    if (!UpdateLocal.Empty()) UpdateLocal.Invoke(this);
    _skeleton.UpdateWorld(RootMatrix());
    if (!UpdateWorld.Empty()) UpdateWorld.Invoke(this);
    _state.Deliver();
}

void RigAnimation::AdvanceAnimation(float dt) {
    Advance(dt * timeScale);
}

void RigAnimation::VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const {
    _state.complete.ForEachTarget(visit);
    _state.event.ForEachTarget(visit);
}

void RigAnimation::Submit(DrawList& list) {
    if (!_built) return;
    // The object may have moved since the pose was computed; the local values stand.
    _skeleton.UpdateWorld(RootMatrix());
    for (const RigShapeData& s : _built->shapes) {
        const Affine2& m = _skeleton.Bones()[static_cast<size_t>(s.bone)].WorldMatrix();
        DrawItem item;
        item.color = s.color;
        item.order = sortingOrder;
        if (s.ellipse) {
            float r = s.rotation * Affine2::kDegToRad;
            Vec2 u = m.ApplyLinear({std::cos(r), std::sin(r)});
            Vec2 v = m.ApplyLinear({-std::sin(r), std::cos(r)});
            item.kind = ShapeKind::Ellipse;
            item.center = m.Apply(s.center);
            item.radii = {s.radii.x * u.Length(), s.radii.y * v.Length()};
            item.rotation = std::atan2(u.y, u.x) * Affine2::kRadToDeg;
        } else {
            item.kind = ShapeKind::Polygon;
            item.points.reserve(s.points.size());
            for (Vec2 p : s.points) item.points.push_back(m.Apply(p));
        }
        list.Add(std::move(item));
    }
}
