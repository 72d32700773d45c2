#pragma once
#include "engine/scene/Engine.h"

class RigAnimation;
class RigState;

// A rock whose own animation shuts a trap when it lands.
class FallingRock : public SceneComponent {
public:
    COMPONENT_TYPE(FallingRock)
    Ref<RigAnimation> trap;

    void Start() override;
    void CloseTrap();

    // Snaps `trap` shut and takes its collider away.
    static void Shut(RigState* state, RigAnimation* trap);

private:
    RigState* _trap = nullptr;
};
