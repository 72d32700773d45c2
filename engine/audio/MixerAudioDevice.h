#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

// The sound card through SDL2_mixer. Each sound takes a free mixing channel; a voice id
// is the channel and how many sounds that channel had started, so that ids stay unique.
// A long clip (music) streams through the mixer's one music player instead, when that is
// free: decoding a whole song up front stalls the frame that starts it (a quarter of a
// second for the menu's Ogg) and keeps 12 MB of samples.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicSlot = kChannels;  // the streamed voice's "channel" in its id
    static constexpr float kStreamSeconds = 20;
    // Null, with `error` filled, when no sound device opens.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    VoiceId Start(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Suspend(bool suspended) override;
    void Mute(bool muted) override;
    // Opens the default device and goes on with the song where it was and the looping
    // sounds; one-shot sounds end with the lost device.
    void Reopen() override;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* ChunkFor(const SoundClip& clip);
    _Mix_Music* MusicFor(const SoundClip& clip);
    VoiceId Stream(const PlayRequest& request);  // 0 when the clip is short or the player busy
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is not the channel's current sound
    bool IsStream(VoiceId voice) const;  // the music player's current sound

    struct Song {
        std::string bytes;  // the player reads them while it plays
        _Mix_Music* music = nullptr;
    };
    std::map<std::string, Mix_Chunk*> _chunks;  // by clip name
    std::map<std::string, Song> _songs;         // by clip name
    std::vector<uint32_t> _serial = std::vector<uint32_t>(kChannels + 1, 0);
    // What Reopen starts again: each channel's looping clip, and the song.
    std::vector<const SoundClip*> _loops = std::vector<const SoundClip*>(kChannels, nullptr);
    const SoundClip* _song = nullptr;
    bool _songLoops = false;
    int _musicVolume = 128;  // the song's volume before the mute switch
    bool _muted = false;

    void ApplyMusicVolume();
    void FreeDecoded();
};
