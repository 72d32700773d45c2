/*
 * Poses the bones of one rig instance: Build links them to the rig data and copies its rest pose,
 * and one forward sweep then multiplies each local matrix onto the parent's world matrix. The
 * sweep depends on parents standing before children in the vector. Bones keep pointers into the
 * RigData, so it must outlive their use.
 */
#include "engine/rig/RigSkeleton.h"

#include "engine/foundation/BufferPool.h"

void RigBone::ToRest() {
    _position = _data->position;
    _rotation = _data->rotation;
    _scale = _data->scale;
}

void RigBone::SetWorldRotation(float degrees) {
    const Affine2& parent = _parent ? _parent->_world : _skeleton->Root();
    float r = degrees * Affine2::kDegToRad;
    // Taking the aim into the parent's space leaves the local angle: under an unscaled parent
    // turned 30 degrees, a target of 90 gives 60.
    Vec2 local = parent.InverseLinear({std::cos(r), std::sin(r)});
    float angle = std::atan2(local.y, local.x) * Affine2::kRadToDeg;
    // A negative x scale turns the bone's axis round; aim the other way to compensate.
    if (_scale.x < 0) angle += 180;
    _rotation = angle;
    _skeleton->UpdateWorldFrom(_index);
}

RigSkeleton::~RigSkeleton() {
    BufferPool<RigBone>::Shared().Give(std::move(_bones));
}

void RigSkeleton::Build(const RigData& data) {
    BufferPool<RigBone>::Shared().Reserve(_bones, data.bones.size());
    _bones.assign(data.bones.size(), RigBone());
    for (size_t i = 0; i < _bones.size(); ++i) {
        RigBone& b = _bones[i];
        b._data = &data.bones[i];
        b._skeleton = this;
        b._index = i;
        // Parent pointers aim into the vector, so it must not be resized afterwards.
        b._parent = b._data->parent >= 0 ? &_bones[static_cast<size_t>(b._data->parent)] : nullptr;
        b.ToRest();
    }
    UpdateWorld(_root);
}

void RigSkeleton::SetToRest() {
    for (RigBone& b : _bones) b.ToRest();
}

void RigSkeleton::UpdateWorld(const Affine2& root) {
    _root = root;
    UpdateWorldFrom(0);
}

void RigSkeleton::UpdateWorldFrom(size_t index) {
    for (size_t i = index; i < _bones.size(); ++i) {
        RigBone& b = _bones[i];
        b._world = (b._parent ? b._parent->_world : _root) * b.LocalMatrix();
    }
}

RigBone* RigSkeleton::FindBone(const std::string& name) {
    for (RigBone& b : _bones)
        if (b.Name() == name) return &b;
    return nullptr;
}
