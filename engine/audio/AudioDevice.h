#pragma once
#include <cstdint>
#include <memory>
#include <string>

class SoundClip;

// A playing sound, as the device that started it names it; 0 is none. Ids are never
// reused, so a stale one cannot stop a later sound.
using VoiceId = uint64_t;

struct PlayRequest {
    const SoundClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    std::string speaker;  // the speaker's object, for the record
};

// Where speakers send their sounds. Windowed runs open the mixer once; headless runs,
// and windowed runs without a sound device, keep the recording device.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual VoiceId Start(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Holds every sound where it is (the player is away) or lets them go on.
    virtual void Suspend(bool /*suspended*/) {}
    // Silences everything (the player's mute switch) or gives the volumes back.
    virtual void Mute(bool /*muted*/) {}
    // The sound device went away (headphones unplugged): the default one takes over.
    virtual void Reopen() {}

    // The player's mute switch, kept in the settings: the stored state, and storing it,
    // which mutes or unmutes the installed device at once.
    static bool Muted();
    static void SetMuted(bool muted);

    // The installed device (the process-wide recording device until another is installed).
    static AudioDevice& Current();
    // Installs a device for the rest of the run; null goes back to the recording device.
    template <class T>
    static T* Install(std::unique_ptr<T> device) {
        T* raw = device.get();
        InstallDevice(std::move(device));
        return raw;
    }
    // Opens the mixer (44100 Hz, stereo), muted if the player left it so; false, with a
    // log line, when there is no device and the game goes on with the recording device.
    static bool OpenMixer();
    // Closes the mixer, if open, before SDL shuts down; the recording device takes over.
    static void Close() { InstallDevice(nullptr); }

private:
    static void InstallDevice(std::unique_ptr<AudioDevice> device);
};
