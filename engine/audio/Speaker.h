#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/SceneComponent.h"

// An audio source: its own clip on its own voice (restarted by Play), and one-shots of
// any clip that overlap each other and the clip.
class Speaker : public SceneComponent {
public:
    COMPONENT_TYPE(Speaker)

    AssetRef<SoundClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Sets the volume of the clip and of the one-shots still sounding (each keeps its scale).
    void SetVolume(float v);
    // Plays `sound` once at volume * volumeScale, never cutting what already plays.
    void PlayOneShot(const SoundClip* sound, float volumeScale = 1);
    void PlayOneShot(const AssetRef<SoundClip>& sound, float volumeScale = 1) {
        PlayOneShot(sound.Get(), volumeScale);
    }
    // Traces the volume if it moved since the last traced value; fades end with it.
    void FlushVolume();
    // Fades the volume to `target` over `seconds` of game time, one step per frame.
    void FadeTo(float target, float seconds);
    Sequence _Fade(float target, float seconds);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartVoice(const SoundClip& sound, float scale, bool looping, VoiceId& out);
    void TraceVolume();
    struct Shot {
        VoiceId voice;
        float scale;
    };
    VoiceId _voice = 0;
    std::vector<Shot> _shots;
    bool _traced = false;
    float _tracedVolume = 0;
};
