#pragma once
#include "engine/scene/Engine.h"

class DecoyFruit;
class Hiss;
class RigAnimation;
class RigState;
struct AnimationEntry;

// The snake's watch on the tree above it: it looks up at every falling leaf, and once the
// fruit has fallen on its head it is beaten and the way is clear. Its record outlives its
// object, since the snake scene reads `unblockedPath` and the snake's rig calls IdleFail.
class SnakeFruit : public SceneComponent {
public:
    COMPONENT_TYPE(SnakeFruit)
    Ref<RigAnimation> snake;
    bool unblockedPath = false;
    Ref<DecoyFruit> fruit;
    Ref<Hiss> hiss;

    void OnEnable() override;
    void LookUp();
    void Fail();
    void IdleFail(AnimationEntry* entry);
    Sequence _FruitHat();

private:
    RigState* _state = nullptr;
};
