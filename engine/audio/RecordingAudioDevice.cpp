/*
 * Logs each started sound and works out from game time whether it still plays, so nothing needs
 * updating per frame. Ids only rise and entries are only appended or removed, which keeps the list
 * sorted for binary search. An attached mix gets the same starts, stops and volume changes, with
 * the current game time.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Engine.h"

namespace {
double Now() {
    return Engine::Exists() ? Engine::Get().Now() : 0;
}
}  // namespace

VoiceId RecordingAudioDevice::Start(const PlayRequest& r) {
    if (_plays.size() >= kKeptPlays) DropFinished();
    Play p;
    p.id = ++_lastId;
    p.clip = r.clip ? r.clip->Name() : "";
    p.speaker = r.speaker;
    p.volume = p.startVolume = r.volume;
    p.time = Now();
    p.length = r.clip ? r.clip->Length() : 0;
    p.loop = r.loop;
    _plays.push_back(p);
    if (_mix) _mix->Start(p.id, r, p.time);
    return p.id;
}

// A loop has no end of its own, so it goes only once stopped.
void RecordingAudioDevice::DropFinished() {
    double now = Now();
    std::erase_if(_plays, [now](const Play& p) {
        return p.stopped || (!p.loop && now >= p.time + p.length);
    });
}

// A new mix counts from time 0, so one attached at 5 seconds opens with silence.
bool RecordingAudioDevice::MixInto(const std::string& file, std::string& error) {
    _mix = std::make_unique<AudioMixdown>();
    if (_mix->Open(file, error)) return true;
    _mix.reset();
    return false;
}

bool RecordingAudioDevice::EndMix(double seconds) {
    return _mix && _mix->Close(seconds);
}

// The search finds the first id not below the one asked for, so a dropped 7 may land on 8; the
// equality test turns that into null. Later starts can move entries, so don't keep the pointer.
RecordingAudioDevice::Play* RecordingAudioDevice::At(VoiceId voice) {
    auto it = std::lower_bound(_plays.begin(), _plays.end(), voice,
                               [](const Play& p, VoiceId id) { return p.id < id; });
    return it != _plays.end() && it->id == voice ? &*it : nullptr;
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
