#pragma once
#include "engine/scene/Engine.h"

class BearControl;
class ParamAnimator;
class RigAnimation;
class RigState;
struct AnimationEntry;

// The bear of the outro: walks to its place at the story bear's walking speed, sits,
// opens its mouth, and the closing text plays.
class FinalBear : public SceneComponent {
public:
    COMPONENT_TYPE(FinalBear)
    Ref<SceneObject> target;
    Ref<RigAnimation> bear;
    Ref<BearControl> control;
    Ref<ParamAnimator> texto;

    void Update() override;
    void Execute();
    void OpenMouth(AnimationEntry* entry);

private:
    Sequence _Cinematic();

    RigState* _bear = nullptr;
};
