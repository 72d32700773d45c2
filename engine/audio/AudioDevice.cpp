/*
 * Keeps one process-wide device slot, filled with a recording device on first use and never left
 * null, so callers can play sounds without checking. Replacing the device destroys the previous
 * one. The mute switch lives in the preferences and is passed on to whichever device is installed.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"

namespace {
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Installed();
}

void AudioDevice::InstallDevice(std::unique_ptr<AudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
}

bool AudioDevice::OpenMixer() {
    std::string error;
    auto mixer = MixerAudioDevice::Open(error);
    if (!mixer) {
        Log(error + "; the game goes on without sound");
        return false;
    }
    // A fresh mixer starts unmuted, so the stored switch has to be applied here.
    Install(std::move(mixer))->Mute(Muted());
    return true;
}

namespace {
constexpr const char* kMutedKey = "muted";
}  // namespace

bool AudioDevice::Muted() {
    return Prefs::Get().GetInt(kMutedKey, 0) != 0;
}

void AudioDevice::SetMuted(bool muted) {
    Prefs::Get().SetInt(kMutedKey, muted ? 1 : 0);
    Prefs::Get().Save();
    Current().Mute(muted);
}
