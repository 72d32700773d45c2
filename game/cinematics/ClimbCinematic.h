#pragma once
#include "game/level/Cinematic.h"

class RigAnimation;
class RigState;
struct AnimationEntry;

// The climb over the snake's tree: the bear jumps on, climbs to the top, a second rig
// plays the passage over it while the bear is hidden, and the bear is put down on the far
// side, where a guard closes the way back. The bars are in throughout.
class ClimbCinematic : public Cinematic {
public:
    COMPONENT_TYPE(ClimbCinematic)
    Ref<BearControl> bear;
    Ref<RigAnimation> decoyBear;
    Ref<SceneObject> target;
    Ref<SceneObject> finalPosition;
    float climbSpeed = 1;
    Ref<SceneObject> noReturnGuardian;

    void Start() override;
    void OnTriggerEnter(const Contact& contact) override;
    void Execute(BearControl* control) override;
    void HandleJumpEnd(AnimationEntry* entry);
    void HandleTransClimb(AnimationEntry* entry);

private:
    Sequence _Climb();
    void PassOverTheTop();
    RigAnimation* BearRig() const;

    RigState* _bear = nullptr;
    RigState* _decoyBear = nullptr;
    bool _blocked = false;
};
