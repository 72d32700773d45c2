#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

// Under the secrets panel: the sound of a newly marked icon, and for the last one the
// bonus unlock. The panel's "found" animation calls Blink.
class LagartijaBlinker : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaBlinker)
    AssetRef<SoundClip> clip;
    AssetRef<SoundClip> todas;

    void Start() override;
    void Blink();

private:
    // The icons that the panel marks again at start, within this time, make no sound.
    static constexpr double kQuietTime = 2;
    double _time = 0;
};
