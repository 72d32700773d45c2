#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

// The sound card through SDL2_mixer. Each sound takes a free mixing channel; a voice id
// is the channel and how many sounds that channel had started, so that ids stay unique.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    // Null, with `error` filled, when no sound device opens.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    VoiceId Start(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Suspend(bool suspended) override;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* ChunkFor(const SoundClip& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is not the channel's current sound

    std::map<std::string, Mix_Chunk*> _chunks;  // by clip name
    std::vector<uint32_t> _serial = std::vector<uint32_t>(kChannels, 0);
};
