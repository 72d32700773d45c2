#pragma once
#include "game/core/CheckpointOwner.h"
#include "game/level/Cinematic.h"

class Cazador;
class ParamAnimator;
class RigState;
struct AnimationEntry;

// The hunter's reach: the bear walking in is scared, runs into the cage while it is
// lifted to the cage's height, the door shuts and the level restarts at `checkpoint`.
// A failure scene: it never raises onFinish and leaves the bars in.
class CatchTheBear : public Cinematic {
public:
    COMPONENT_TYPE(CatchTheBear)
    Ref<Cazador> cazador;
    bool _blocked = false;
    Ref<BearControl> bear;
    Ref<SceneObject> jailedTarget;
    float reflexionWait = 1;
    CheckpointOwner checkpoint;
    Ref<ParamAnimator> door;

    void OnTriggerEnter(const Contact& contact) override;
    void Execute(BearControl* control) override;
    void Run(AnimationEntry* entry);
    void HandleArrival();
    void Sit(AnimationEntry* entry);

private:
    Sequence _GoUp();
    Sequence _EventuallyGameOver();

    RigState* _bear = nullptr;
};
