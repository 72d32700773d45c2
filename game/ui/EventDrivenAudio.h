#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/content/AssetRef.h"
#include "game/core/Singleton.h"

struct AnimationEntry;
struct RigEvent;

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

    // Plays `clip` once on the effects speaker; nothing when there is no effects player.
    static void Play(const AssetRef<SoundClip>& clip, float volume);

    void CatchBearEvent(AnimationEntry* entry, RigEvent* event);
    void CatchSnakeEvent(AnimationEntry* entry, RigEvent* event);
    void CatchTrapEvent(AnimationEntry* entry, RigEvent* event);

    // One row of an event table: the clip a name plays, and at what volume.
    struct Row {
        const char* name;
        AssetRef<SoundClip> EventDrivenAudio::*clip;
        float volume;  // kStepVolume: a fresh footstep volume each time
        bool step;     // silenced by turnOffSteps
    };
    static constexpr float kStepVolume = -1;

private:
    // First row whose name matches wins; no match plays nothing.
    template <size_t N>
    void PlayRow(const Row (&rows)[N], const std::string& name);
    void PlayRandomCry();
};
