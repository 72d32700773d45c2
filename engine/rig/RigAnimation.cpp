/*
 * Plays a skeletal rig on a scene object and draws its shapes as one mesh. AdvanceAnimation scales
 * the frame's time and calls Advance, which moves the state on, poses the bones from rest, runs
 * the pose handlers and delivers events last. Submit reuses the local pose that Advance left,
 * recomputes world matrices and refreshes the mesh.
 */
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

// Compares asset pointers, so the skeleton is rebuilt only when the rig reference has changed.
// With no rig the old skeleton stays, and callers check _built.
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
    // An animation already set on track 0 before Start is kept.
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
    // Timelines are relative to the rest pose, so without this reset each frame would add to the
    // last one.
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

// Needs a non-null _built and current world matrices. A new rig fills the mesh from scratch and
// records where each shape's vertices begin; later calls overwrite just those ranges.
void RigAnimation::UpdateMesh() {
    const auto& bones = _skeleton.Bones();
    const auto& shapes = _built->shapes;
    if (_meshOf != _built) {
        _meshOf = _built;
        _mesh.Clear();
        _drawnMatrices.clear();
        _firstVertex.clear();
        for (const RigShapeData& s : shapes) {
            _firstVertex.push_back(_mesh.vertices.size());
            _drawnMatrices.push_back(bones[static_cast<size_t>(s.bone)].WorldMatrix());
            AppendShape(_mesh, s.tessellation, _drawnMatrices.back(), s.style);
        }
        _mesh.Finish();
        return;
    }
    bool moved = false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Affine2& m = bones[static_cast<size_t>(shapes[i].bone)].WorldMatrix();
        if (SameAffine(m, _drawnMatrices[i])) continue;
        _drawnMatrices[i] = m;
        WriteShape(_mesh.vertices.data() + _firstVertex[i], shapes[i].tessellation, m,
                   shapes[i].style);
        moved = true;
    }
    // When no bone moved, the finished mesh is reused as it is.
    if (moved) _mesh.Finish();
}

void RigAnimation::Submit(DrawList& list) {
    if (!_built || _built->shapes.empty()) return;
    // The object may have moved since the pose was computed; the local values stand.
    _skeleton.UpdateWorld(RootMatrix());
    UpdateMesh();
    DrawItem& item = list.Add();
    item.kind = ShapeKind::Mesh;
    item.mesh = &_mesh;
    item.order = sortingOrder;
}
