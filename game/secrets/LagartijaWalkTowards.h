#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class ParamAnimator;
class ParticleEmitter;

// A secret lizard in a hiding place: touched, it reports its slot to the panel and runs off
// along its key points, pausing now and then, and fades away at the last one.
class LagartijaWalkTowards : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaWalkTowards)
    Ref<ParticleEmitter> particles;
    std::vector<Ref<SceneObject>> keyPoints;
    bool isWalking = false;
    int current = 0;
    float speed = 3;
    Ref<ParamAnimator> animator;
    Vec2 pause;
    Vec2 walk;
    bool startsVisible = true;
    bool triggered = false;
    int index = 0;
    Ref<SceneObject> ojos;
    Ref<ParamAnimator> hideout;
    AssetRef<SoundClip> sound;

    void Start() override;
    void Update() override;
    void OnTapped() override;

private:
    Sequence _Walk();
    Sequence _EventuallyDestroy();
    void SetSpeed(float value);
    void Arrive();
};
