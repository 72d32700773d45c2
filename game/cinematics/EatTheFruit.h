#pragma once
#include "game/level/Cinematic.h"

class DecoyFruit;
class RigAnimation;
class RigState;
struct AnimationEntry;

// The eating spot under a fruit tree, armed by the fruit's fall: the bear walks to its
// spot, the fruit goes, the bear eats and sits.
class EatTheFruit : public Cinematic {
public:
    COMPONENT_TYPE(EatTheFruit)
    Ref<DecoyFruit> fruit;
    Ref<BearControl> control;
    Ref<RigAnimation> bear;
    Ref<SceneObject> walkTarget;
    bool blocked = true;

    void Start() override;
    void Unblock();
    void OnTriggerEnter(const Contact& contact) override;
    void Execute(BearControl* control) override;
    void Eat();
    void Finish(AnimationEntry* entry);

private:
    RigState* _bear = nullptr;
};
