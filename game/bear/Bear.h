#pragma once
#include <string>

#include "engine/scene/Engine.h"

class DragObject;
class RigAnimation;
class RigBone;

// A bear that minds itself: it gets up and walks after the followed fruit, points a bone
// at it, climbs branches, slides down slippery ground, stops at blockers and eats fruit.
class Bear : public SceneComponent {
public:
    COMPONENT_TYPE(Bear)
    std::string boneName;
    Vec3 targetPosition;
    Ref<DragObject> fruta;
    float walkSpeed = 0;
    float runSpeed = 0;
    float distanceToWalk = 1.5f;
    Ref<RigAnimation> bearAnimations;
    bool isMoving = false;

    void Start() override;
    void Update() override;
    void OnCollisionStay(const Contact& contact) override;
    void OnCollisionExit(const Contact& contact) override;
    void HandleWorldPose(RigAnimation* rig);
    Sequence Stand();
    Sequence Sit();
    Sequence Eat();

private:
    void Play(const char* animation, bool loop);

    RigBone* bone = nullptr;
    bool transitAnim = false;
    float distanceFruit = 0;
    float originalWalkSpeed = 0;
    float verticalWalkSpeed = 0;
    bool climbing = false;
    bool sliding = false;
};
