#pragma once
#include "engine/scene/Engine.h"

class BearControl;
class Raycaster;
class RigAnimation;
class RigState;
struct AnimationEntry;
struct RigEvent;

// Moves the bear along x towards `target`, walking or running by distance, turning to
// face its way, stopping at solid obstacles, and announcing arrival on `onArrive`.
class WalkTowards : public SceneComponent {
public:
    COMPONENT_TYPE(WalkTowards)
    CallbackList<> onArrive;
    Ref<RigAnimation> animations;
    Ref<BearControl> bear;
    float deltaX = 0;
    Ref<SceneObject> target;
    bool blockFlip = false;
    bool isWalking = false;
    bool isRunning = false;
    float walkDistance = 1.5f;
    float runDistance = 3;
    float distanceToTarget = 0;
    bool lockAnimation = false;
    bool walkTriggered = false;
    bool triggerRun = false;
    bool idleBlocked = false;
    Ref<Raycaster> front;
    Ref<Raycaster> back;

    void Start() override;
    void FixedUpdate() override;
    void Stop();
    void StartWalking();
    void StartRunning();
    void GoToIdle(AnimationEntry* entry);
    void CatchBearEvent(AnimationEntry* entry, RigEvent* event);

private:
    // Whether the bear moves this step at distance d; when not, it has been stopped.
    bool ShouldMove(float d);
    void Face(SceneObject* body);
    void ChooseGait(float d);

    RigState* _state = nullptr;
};
