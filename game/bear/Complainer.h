#pragma once
#include "engine/scene/Engine.h"

class BearControl;
class DragObject;
class Raycaster;
class RigAnimation;
class RigState;
struct AnimationEntry;

// Every 3 to 3.5 s, while something blocks the bear's way and the player keeps dragging
// the fruit, the bear complains: it scratches its head, sits, cries and settles.
class Complainer : public SceneComponent {
public:
    COMPONENT_TYPE(Complainer)
    Ref<BearControl> control;
    Ref<RigAnimation> bear;
    Ref<Raycaster> raycaster;
    Ref<DragObject> fruit;

    void Start() override;
    void OnDestroy() override;
    void Complain();
    void Sit(AnimationEntry* entry);
    void Cry(AnimationEntry* entry);
    void Idle(AnimationEntry* entry);

private:
    Sequence _PeriodicallyComplain();

    RigState* _bear = nullptr;
    // A complaint set idleBlocked and has not cleared it yet.
    bool _complaining = false;
};
