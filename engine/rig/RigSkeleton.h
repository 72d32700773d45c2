#pragma once
#include <string>
#include <vector>

#include "engine/math/Affine2.h"
#include "engine/rig/RigData.h"

class RigSkeleton;

// A bone's pose for the current frame. Local values start from the rest pose each
// frame; the animation sets them, then local-pose handlers may override them.
// World values are in scene units and include the rig object's transform.
class RigBone {
public:
    const std::string& Name() const { return _data->name; }
    RigBone* Parent() const { return _parent; }
    float Length() const { return _data->length; }
    const RigBoneData& Rest() const { return *_data; }

    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees) { _rotation = degrees; }
    Vec2 LocalPosition() const { return _position; }
    void SetLocalPosition(Vec2 p) { _position = p; }
    Vec2 LocalScale() const { return _scale; }
    void SetLocalScale(Vec2 s) { _scale = s; }

    const Affine2& WorldMatrix() const { return _world; }
    Vec2 WorldPosition() const { return _world.Origin(); }
    // Direction of the bone's x axis in the scene, in degrees.
    float WorldRotation() const { return _world.AngleDegrees(); }
    // Turns the bone so that its x axis points at `degrees` in the scene, changing its
    // local rotation and moving its children with it.
    void SetWorldRotation(float degrees);
    void RotateWorld(float degrees) { SetWorldRotation(WorldRotation() + degrees); }

private:
    friend class RigSkeleton;
    Affine2 LocalMatrix() const { return Affine2::Make(_position, _rotation, _scale); }
    void ToRest();

    const RigBoneData* _data = nullptr;
    RigSkeleton* _skeleton = nullptr;
    RigBone* _parent = nullptr;
    size_t _index = 0;
    Vec2 _position;
    float _rotation = 0;
    Vec2 _scale{1, 1};
    Affine2 _world;
};

// The bones of one rig instance, parents before children.
class RigSkeleton {
public:
    RigSkeleton() = default;
    ~RigSkeleton();
    RigSkeleton(const RigSkeleton&) = delete;
    RigSkeleton& operator=(const RigSkeleton&) = delete;

    void Build(const RigData& data);
    void SetToRest();
    // Computes world matrices from the local values under `root` (the object's transform).
    void UpdateWorld(const Affine2& root);
    // Recomputes from one bone on: every descendant comes after its parent.
    void UpdateWorldFrom(size_t index);
    const Affine2& Root() const { return _root; }

    RigBone* FindBone(const std::string& name);
    std::vector<RigBone>& Bones() { return _bones; }
    const std::vector<RigBone>& Bones() const { return _bones; }

private:
    std::vector<RigBone> _bones;
    Affine2 _root;
};
