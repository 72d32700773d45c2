#pragma once
#include "game/level/Cinematic.h"

class RigState;

// The story's last scene: takes the bear for good (it never raises onFinish) and walks
// it to where it stays while the outro plays.
class FinalCinematic : public Cinematic {
public:
    COMPONENT_TYPE(FinalCinematic)
    Ref<BearControl> bear;
    Ref<SceneObject> walkTarget;

    void Execute(BearControl* control) override;

private:
    RigState* _state = nullptr;
};
