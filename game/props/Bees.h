#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class ParticleEmitter;
class Speaker;

// The hive's swarm: trails its target, stirs for a moment when the hive is bumped, and
// stays on the hunter once it is sent at him.
class Bees : public SceneComponent {
public:
    COMPONENT_TYPE(Bees)
    std::vector<Ref<ParticleEmitter>> effect;
    Ref<SceneObject> target;
    float smoothTime = 0.3f;
    AssetRef<SoundClip> happyBee;
    AssetRef<SoundClip> angryBee;
    Ref<Speaker> speaker;

    void Update() override;
    void PlayForABit();
    void PlayForEver();

private:
    Sequence _PlayForABit();
    void PlayEffects();

    Vec3 _velocity;
};
