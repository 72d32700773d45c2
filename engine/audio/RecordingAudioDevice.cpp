#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Engine.h"

namespace {
double Now() {
    return Engine::Exists() ? Engine::Get().Now() : 0;
}
}  // namespace

VoiceId RecordingAudioDevice::Start(const PlayRequest& r) {
    Play p;
    p.clip = r.clip ? r.clip->Name() : "";
    p.speaker = r.speaker;
    p.volume = p.startVolume = r.volume;
    p.time = Now();
    p.length = r.clip ? r.clip->Length() : 0;
    p.loop = r.loop;
    _plays.push_back(p);
    VoiceId id = _base + _plays.size();
    if (_mix) _mix->Start(id, r, p.time);
    return id;
}

bool RecordingAudioDevice::MixInto(const std::string& file, std::string& error) {
    _mix = std::make_unique<AudioMixdown>();
    if (_mix->Open(file, error)) return true;
    _mix.reset();
    return false;
}

bool RecordingAudioDevice::EndMix(double seconds) {
    return _mix && _mix->Close(seconds);
}

RecordingAudioDevice::Play* RecordingAudioDevice::At(VoiceId voice) {
    if (voice <= _base || voice - _base > _plays.size()) return nullptr;
    return &_plays[voice - _base - 1];
}

const RecordingAudioDevice::Play* RecordingAudioDevice::Find(VoiceId voice) const {
    return const_cast<RecordingAudioDevice*>(this)->At(voice);
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    if (Play* p = At(voice)) p->stopped = true;
    if (_mix) _mix->Stop(voice, Now());
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    const Play* p = Find(voice);
    return p && !p->stopped && (p->loop || Now() < p->time + p->length);
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Play* p = At(voice)) p->volume = volume;
    if (_mix) _mix->SetVolume(voice, volume, Now());
}
