#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class ParamAnimator;
class ParticleEmitter;

// The secret lizard under the boulder, always slot 0: pressed, it runs out as the boulder
// rolls aside. Its switched-off collider is what keeps it from counting twice.
class Lagartija : public SceneComponent {
public:
    COMPONENT_TYPE(Lagartija)
    static constexpr int kSlot = 0;
    Ref<ParamAnimator> boulder;
    AssetRef<SoundClip> sound;
    Ref<ParticleEmitter> particles;

    void Start() override;
    void OnPressed() override;
};
