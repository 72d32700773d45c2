#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

// What a sound card would have played, written to a WAV file (44100 Hz, stereo, 16 bit,
// as the mixer opens): the recording device tells it of every start, stop and volume
// change, and it mixes up to that moment before the change takes effect. Volumes are
// steady between changes, so the mix follows fades as closely as the game sets them.
class AudioMixdown {
public:
    static constexpr int kRate = 44100;
    ~AudioMixdown();
    // False, with `error` filled, when the file cannot be written.
    bool Open(const std::string& file, std::string& error);
    // Mixes every sounding voice up to `seconds` of game time (earlier times are ignored).
    void MixUntil(double seconds);
    void Start(VoiceId id, const PlayRequest& request, double seconds);
    void Stop(VoiceId id, double seconds);
    void SetVolume(VoiceId id, float volume, double seconds);
    // Mixes up to `seconds` and completes the file; false when writing failed.
    bool Close(double seconds);
    // Output frames whose sum had to be cut at full scale.
    uint64_t ClippedFrames() const { return _clipped; }

private:
    struct Voice {
        const std::vector<float>* frames;  // stereo frames at kRate
        uint64_t start = 0;                // output frame of its first sample
        float volume = 1;
        bool loop = false;
    };
    const std::vector<float>& FramesOf(const PlayRequest& request);
    void WriteHeader();

    std::FILE* _file = nullptr;
    std::map<std::string, std::vector<float>> _frames;  // by clip name
    std::map<VoiceId, Voice> _voices;
    uint64_t _mixed = 0;  // output frames written
    uint64_t _clipped = 0;
    bool _failed = false;
};
