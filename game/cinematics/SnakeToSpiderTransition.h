#pragma once
#include "game/level/TransitionCinematic.h"

class ParamAnimator;

// The way into the spider's wood: the jump marker meeting its trigger makes the bear jump
// the gap into the cave, and the bear stays in scene mode after the landing until the
// screen change that holds this scene walks it on (the walk of every screen transition).
class SnakeToSpiderTransition : public TransitionCinematic {
public:
    COMPONENT_TYPE(SnakeToSpiderTransition)
    Ref<ParamAnimator> caveStone;
    bool jumped = false;

    void OnTriggerEnter(const Contact& contact) override;
    void HandleJumpFinish();
};
