#pragma once
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/render/Drawable.h"
#include "engine/rig/RigSkeleton.h"
#include "engine/rig/RigState.h"

// A skeletal rig on an object: advances its state each frame, poses its bones, runs the
// pose handlers and then delivers completions and events, and draws its shapes.
class RigAnimation : public Drawable {
public:
    COMPONENT_TYPE(RigAnimation)

    AssetRef<RigData> rig;
    std::string initialAnimation;  // played on track 0 at start
    bool loop = true;              // for the initial animation
    float timeScale = 1;           // 0 freezes; `visible` is the mesh renderer
    bool flipX = false;
    // After the animation set the bones' local values, before world values are computed.
    CallbackList<RigAnimation*> UpdateLocal;
    // After world values are computed.
    CallbackList<RigAnimation*> UpdateWorld;

    RigState* State();
    // Null for an unknown name; the bone stays valid while the rig asset stays the same.
    RigBone* FindBone(const std::string& name);
    const RigSkeleton& Skeleton() const { return _skeleton; }
    bool MeshVisible() const { return visible; }
    void SetMeshVisible(bool shown) { visible = shown; }
    // Advances by `seconds` at once, outside the frame and without the time scale;
    // what it completes or crosses is delivered before it returns.
    void Advance(float seconds);
    // Appends the shapes in scene units at the object's current transform.
    void Submit(DrawList& list) override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

    void OnCreate() override;
    void Start() override;
    void AdvanceAnimation(float dt) override;

private:
    void EnsureRig();
    Affine2 RootMatrix() const;
    void UpdateMesh();

    RigState _state;
    RigSkeleton _skeleton;
    const RigData* _built = nullptr;
    // The rig's shapes in the scene, one geometry call; each shape's vertices are rewritten
    // only when its bone's matrix changed since the last frame.
    Mesh _mesh;
    std::vector<Affine2> _drawnMatrices;
    std::vector<size_t> _firstVertex;
    const RigData* _meshOf = nullptr;
};
