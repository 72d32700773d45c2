#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/content/AssetRef.h"
#include "game/core/Singleton.h"

// The one effects player: turns the rigs' named events into one-shots on `speaker`.
class EventDrivenAudio : public Singleton<EventDrivenAudio> {
public:
    COMPONENT_TYPE(EventDrivenAudio)
    bool turnOffSteps = false;
    Ref<Speaker> speaker;
    AssetRef<SoundClip> footstep;
    AssetRef<SoundClip> footstep2;
    AssetRef<SoundClip> strongFootstep;
    AssetRef<SoundClip> cry;
    AssetRef<SoundClip> cryALot;
    AssetRef<SoundClip> cryWtf;
    AssetRef<SoundClip> cryWtf2;
    std::vector<AssetRef<SoundClip>> randomCry;
    AssetRef<SoundClip> fall;
    AssetRef<SoundClip> slide;
    AssetRef<SoundClip> hiss;
    AssetRef<SoundClip> fruit;
    AssetRef<SoundClip> close;
};
