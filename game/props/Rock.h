#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class ChangeScene;
class ParamAnimator;
class ParticleEmitter;
class RigAnimation;
class RigState;

// The pile of rocks over the spiked trap: taps nudge it; its own animation lets a rock
// fall and calls back here to raise the dust, thump and shut the trap, which makes the
// way on safe.
class Rock : public SceneComponent {
public:
    COMPONENT_TYPE(Rock)
    Ref<ChangeScene> changer;
    Ref<SceneObject> gameOverTriggerer;
    Ref<RigAnimation> trap;
    AssetRef<SoundClip> movementSound;
    AssetRef<SoundClip> bigBumpSound;
    Ref<ParamAnimator> rocks;
    float waitingTime = 0.5f;
    Ref<ParticleEmitter> particles;

    void Start() override;
    void Update() override;
    void OnTapped() override;
    void CloseTrap();
    void BigBump(float volume);
    void FallParticles();
    void StopParticles();

private:
    RigState* _trap = nullptr;
    float _cooldown = 0;
};
