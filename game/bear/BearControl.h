#pragma once
#include "engine/scene/Engine.h"
#include "game/core/CheckpointOwner.h"

class DragObject;
class RigAnimation;
class RigState;
class SlidingBear;
class WalkTowards;
struct AnimationEntry;

// The story bear's controller: hands the fruit to the walk outside cinematics, gives the
// bear to a cinematic when one starts, owns the jump and the current checkpoint.
class BearControl : public SceneComponent {
public:
    COMPONENT_TYPE(BearControl)
    CallbackList<> onJumpFinished;
    Ref<RigAnimation> decoyBear;
    Ref<RigAnimation> anim;
    float walkingSpeed = 6;
    float runningSpeed = 8;
    Ref<DragObject> fruta;
    Ref<WalkTowards> walk;
    Ref<SlidingBear> slide;
    float fruitFollowTreshold = 1.5f;
    float runDistance = 3;
    Ref<SceneObject> jumpOffset;
    // The bear's own checkpoint record (set in the scene) and the one in force: a screen
    // change points `checkpoint` at its own record.
    CheckpointOwner ownCheckpoint;
    CheckpointOwner* checkpoint = &ownCheckpoint;
    bool inCinematic = false;
    bool decoy = false;

    void OnCreate() override;
    // After every Update, so that a drop by the fruit in this frame is seen at once.
    void LateUpdate() override;
    void StartCinematic();
    void EndCinematic();
    void Jump();
    void HandleEndJump(AnimationEntry* entry);
    // Points `checkpoint` at a record inside `holder` and keeps the holder's memory while
    // it is in force: a destroyed screen change is freed at the end of its frame otherwise.
    void UseCheckpoint(CheckpointOwner& record, SceneComponent* holder);
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    float LandingX() const;
    RigState* _decoyBear = nullptr;
    RigState* _state = nullptr;
    Ref<SceneComponent> _checkpointHolder;
    // Whether this bear added its pair to the cinematic lists (a decoy adds none).
};
