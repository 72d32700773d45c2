#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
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
    Install(std::move(mixer));
    return true;
}
