#pragma once
#include "game/level/Cinematic.h"

// The short walk into a new screen with the bars in; the player gets the bear back there.
class TransitionCinematic : public Cinematic {
public:
    COMPONENT_TYPE(TransitionCinematic)
    Ref<SceneObject> walkTarget;
    Ref<BearControl> bear;

    void Execute(BearControl* control) override;
    void HandleFinish();
};
