#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixdown.h"

// A device with no sound at all: it keeps a list of what was played, and counts a
// sound as playing until its clip's length has passed in game time. Past kKeptPlays
// entries the finished ones are dropped, so that an hours-long headless run does not
// grow without end; the ones still playing stay and keep answering for their voices. It can also
// write what a sound card would have played to a WAV file (a headless run's --audio).
class RecordingAudioDevice : public AudioDevice {
public:
    static constexpr size_t kKeptPlays = 4096;
    struct Play {
        VoiceId id = 0;
        std::string clip;
        std::string speaker;
        float volume = 1;  // the latest volume set on the voice
        float startVolume = 1;
        double time = 0;
        double length = 0;
        bool loop = false;
        bool stopped = false;
    };

    // The list's room is taken once, so that a sound started in a frame does not allocate.
    RecordingAudioDevice() { _plays.reserve(kKeptPlays); }

    VoiceId Start(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    const std::vector<Play>& Plays() const { return _plays; }
    const Play* Find(VoiceId voice) const;
    void Clear() { _plays.clear(); }  // ids of cleared plays stay unused

    // From now on, mixes every sound into `file`; false, with `error` filled, when the file
    // cannot be written.
    bool MixInto(const std::string& file, std::string& error);
    // Completes the mix at `seconds` of game time; false when writing it failed.
    bool EndMix(double seconds);
    const AudioMixdown* Mixdown() const { return _mix.get(); }

private:
    Play* At(VoiceId voice);
    void DropFinished();
    std::unique_ptr<AudioMixdown> _mix;
    std::vector<Play> _plays;  // in the order of their ids
    VoiceId _lastId = 0;
};
