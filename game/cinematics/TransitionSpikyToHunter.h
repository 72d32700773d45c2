#pragma once
#include "game/level/Cinematic.h"

class RigState;

// From the spiked trap's screen to the hunter's: with the bars in, the bear walks to the
// top of the slope, slides down it, walks on to its seat and sits. Run by the screen
// change that holds it.
class TransitionSpikyToHunter : public Cinematic {
public:
    COMPONENT_TYPE(TransitionSpikyToHunter)
    Ref<SceneObject> walkTarget;
    Ref<SceneObject> slideTarget;
    Ref<SceneObject> finalWalkTarget;
    Ref<BearControl> bear;

    void Execute(BearControl* control) override;
    void HandleFirstArrival();
    void HandleSlideEnd();
    void HandleFinish();

private:
    RigState* _state = nullptr;
};
