#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "game/core/CheckpointOwner.h"
#include "game/level/Cinematic.h"

class RigAnimation;

// The spiked trap on the path: the bear is walked onto it with the bars in, a rig of the
// bear caught in the trap takes its place, it cries, the trap snaps and the level
// restarts at `checkpoint`. A failure scene: once, and never onFinish.
class SpikyTrap : public Cinematic {
public:
    COMPONENT_TYPE(SpikyTrap)
    AssetRef<SoundClip> cry;
    Ref<BearControl> bear;
    Ref<SceneObject> walkTarget;
    Ref<RigAnimation> trappedBear;
    float reflexionWait = 1;
    CheckpointOwner checkpoint;
    Ref<SceneObject> spikyTrap;

    void OnTriggerEnter(const Contact& contact) override;
    void Execute(BearControl* control) override;
    void HandleArrival();

private:
    Sequence _EventuallyGameOver();

    bool _blocked = false;
};
