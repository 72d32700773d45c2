#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

// The hunter's cage: its door animation calls Close as it shuts.
class Jaula : public SceneComponent {
public:
    COMPONENT_TYPE(Jaula)
    AssetRef<SoundClip> close;

    void Close();
};
