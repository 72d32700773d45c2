#pragma once
#include "engine/scene/Engine.h"

class RigAnimation;
class RigState;

// Slides the bear in a straight line to `target` for a cinematic, lifted a little off
// the ground on the way, and reports the arrival. Idle while disabled.
class SlidingBear : public SceneComponent {
public:
    COMPONENT_TYPE(SlidingBear)
    CallbackList<> onArrive;
    Ref<RigAnimation> animations;
    Ref<SceneObject> target;
    float slideSpeed = 2;
    float verticalOffset = 0.2f;

    void Slide();
    void FixedUpdate() override;

private:
    void Lift(float dy);
    RigState* _animations = nullptr;
};
