#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "game/level/Cinematic.h"

class Collider2D;
class ParticleEmitter;
class RigAnimation;
class RigState;
struct AnimationEntry;

// The spider on the bear's back: the bear takes fright, runs to a tree past the pit and
// scratches its back there (a second rig), while the trunk falls across the pit, the
// spider flees and the pit's cover bursts. The bars never come in.
class SpiderOnTheBack : public Cinematic {
public:
    COMPONENT_TYPE(SpiderOnTheBack)
    Ref<Collider2D> bearCollider;
    Ref<BearControl> bear;
    Ref<SceneObject> target;
    Ref<RigAnimation> scratchingBear;
    Ref<RigAnimation> trunk;
    Ref<ParamAnimator> fleeingSpider;
    Ref<ParamAnimator> trap;
    Ref<ParticleEmitter> leaves;
    AssetRef<SoundClip> tronco;

    void Start() override;
    void Execute(BearControl* control) override;
    void Run(AnimationEntry* entry);
    void HandleArrival();
    void HandleFinish(AnimationEntry* entry);

private:
    Sequence _SpiderEscapeAndTrunkFall();
    RigAnimation* BearRig() const;

    RigState* _bear = nullptr;
    RigState* _scratchingBear = nullptr;
};
