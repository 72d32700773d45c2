#pragma once
#include "game/level/Cinematic.h"

class RigAnimation;
class RigState;
struct AnimationEntry;

// The level's opening: the hidden bear climbs into view, walks to its spot and sits
// before the player gets the fruit. Skipped after a restart.
class StartCinematic : public Cinematic {
public:
    COMPONENT_TYPE(StartCinematic)
    Ref<RigAnimation> animations;
    Ref<BearControl> bear;
    float walkingTime = 0.5f;
    float elapsed = 0;
    Ref<SceneObject> walkTarget;

    void Start() override;
    void Execute(BearControl* control) override;
    void StartWalking(AnimationEntry* entry);
    void Finish();

private:
    void ShowBear();

    RigState* _state = nullptr;
};
