#pragma once
#include <string>

#include "engine/scene/Engine.h"

class BearControl;
class RigAnimation;
class RigBone;

// Tilts the bear's head towards the fruit's height while the player drags it; outside a
// drag (and in cinematics) the animation's own head pose shows.
class BearHead : public SceneComponent {
public:
    COMPONENT_TYPE(BearHead)
    std::string boneName;
    Ref<SceneObject> targetPosition;
    float rot = 0;
    Ref<RigAnimation> animator;
    Ref<BearControl> bear;

    void Start() override;
    void HandleLocalPose(RigAnimation* rig);

private:
    RigBone* bone = nullptr;
};
