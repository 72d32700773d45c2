#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "game/core/CheckpointOwner.h"
#include "game/level/Cinematic.h"

class ParticleEmitter;
class RigState;
struct AnimationEntry;

// A pit under leaves: the bear stepping on it is walked to the pit's spot and falls in,
// the cover bursts, and the level restarts from the trap's checkpoint. No bars.
class LeavesTrap : public Cinematic {
public:
    COMPONENT_TYPE(LeavesTrap)
    Ref<BearControl> bear;
    Ref<ParamAnimator> coverhole;
    Ref<ParticleEmitter> leaves;
    Ref<SceneObject> target;
    float reflexionWait = 1;
    float trapExplodeWait = 0.5f;
    CheckpointOwner checkpoint;
    AssetRef<SoundClip> fall;

    void Start() override;
    void OnTriggerEnter(const Contact& contact) override;
    void Execute(BearControl* control) override;
    void HandleArrival();
    void HandleFallCompleted(AnimationEntry* entry);

private:
    Sequence _TrapExplode();
    Sequence _HandleFallCompleted();

    bool _blocked = false;
    RigState* _bear = nullptr;
};
