#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class RigAnimation;

// A skeletal bush beaten down by three presses (at most one a second): each hit has its
// sound and animation, and a later look if no newer hit came meanwhile; it vanishes 2.5 s
// after the third.
class Bush : public SceneComponent {
public:
    COMPONENT_TYPE(Bush)
    std::vector<AssetRef<SoundClip>> bush;
    Ref<RigAnimation> bushAnimation;
    int bushLife = 3;
    float timeDelay = 0;

    void Start() override;
    void Update() override;
    void OnPressed() override;
    Sequence DestroyBush();

private:
    void Hit(int sound, int track, const char* animation);
};
