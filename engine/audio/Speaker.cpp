/*
 * Plays sounds for a scene object through the current AudioDevice, with one replaceable voice for
 * the clip and a list of voices for one-shots. Play and PlayOneShot both start sound through
 * StartVoice, and SetVolume reaches every voice held. Volume changes are traced sparsely:
 * SetVolume skips small steps, and FlushVolume writes a value that was skipped. A fade is a
 * sequence that calls SetVolume each frame and flushes at its end.
 */
#include "engine/audio/Speaker.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/seq/Elapsed.h"

REGISTER_COMPONENT(Speaker, SceneComponent) {
    t.Field("clip", &Speaker::clip);
    t.Field("volume", &Speaker::volume);
    t.Field("loop", &Speaker::loop);
    t.Field("playOnStart", &Speaker::playOnStart);
    t.Method("Play", &Speaker::Play);
    t.Method("Stop", &Speaker::Stop);
    t.Method("SetVolume", &Speaker::SetVolume);
}

namespace {
// Volume steps smaller than this are not traced, except the last of a fade.
constexpr float kTraceStep = 0.05f - 1e-4f;
}  // namespace

void Speaker::StartVoice(const SoundClip& sound, float scale, bool looping, VoiceId& out) {
    float v = volume * scale;
    out = AudioDevice::Current().Start(PlayRequest{&sound, v, looping, Object()->name});
    TraceLine("sound").Str("clip", sound.Name()).Num("volume", v).Str("obj", Object()->name);
}

void Speaker::Play() {
    if (!clip) {
        Log("Speaker on " + Object()->name + ": Play without a clip");
        return;
    }
    // _voice holds a single handle, so starting over it without stopping would leave the old sound
    // playing out of reach of Stop and SetVolume.
    Stop();
    StartVoice(*clip.Get(), 1, loop, _voice);
}

void Speaker::Stop() {
    AudioDevice::Current().Stop(_voice);
    _voice = 0;
}

bool Speaker::IsPlaying() const {
    return AudioDevice::Current().IsPlaying(_voice);
}

void Speaker::PlayOneShot(const SoundClip* sound, float volumeScale) {
    if (!sound) {
        Log("Speaker on " + Object()->name + ": PlayOneShot without a clip");
        return;
    }
    AudioDevice& device = AudioDevice::Current();
    // Forgets the one-shots that have ended; otherwise the list would grow with each call until
    // the speaker is disabled.
    std::erase_if(_shots, [&](const Shot& s) { return !device.IsPlaying(s.voice); });
    Shot shot{0, volumeScale};
    StartVoice(*sound, volumeScale, false, shot.voice);
    _shots.push_back(shot);
}

void Speaker::SetVolume(float v) {
    volume = v;
    AudioDevice& device = AudioDevice::Current();
    device.SetVolume(_voice, v);
    // A shot started at scale 0.5 goes to 0.2 when the volume becomes 0.4.
    for (const Shot& s : _shots) device.SetVolume(s.voice, v * s.scale);
    // A fade's ends (silence, full volume) are always traced, so that its last step shows.
    bool atEnd = (v == 0 || v == 1) && v != _tracedVolume;
    // Compares with the last traced value, not the previous one, so slow changes add up: after a
    // trace at 1, 0.97 is skipped and 0.94 is traced.
    if (!_traced || std::fabs(v - _tracedVolume) >= kTraceStep || atEnd) TraceVolume();
}

void Speaker::FlushVolume() {
    if (!_traced || volume != _tracedVolume) TraceVolume();
}

void Speaker::TraceVolume() {
    _traced = true;
    _tracedVolume = volume;
    TraceLine("volume").Str("obj", Object()->name).Num("value", volume);
}

void Speaker::FadeTo(float target, float seconds) {
    StartSequence(_Fade(target, seconds));
}

Sequence Speaker::_Fade(float target, float seconds) {
    // Fixed before the loop, so that each step blends from the same start: from 1 to 0 over 2
    // seconds, the volume is 0.75 at 0.5 seconds.
    float from = volume;
    for (Elapsed elapsed; !elapsed.Reached(seconds);) {
        co_await NextFrame();
        elapsed.Add(Time::DeltaTime());
        SetVolume(Mathf::Lerp(from, target, seconds > 0 ? elapsed.Seconds() / seconds : 1));
    }
    // Lands exactly on the target whatever the last frame's length, then traces it if that step
    // was too small for SetVolume.
    SetVolume(target);
    FlushVolume();
}

void Speaker::Start() {
    if (playOnStart) Play();
}

void Speaker::OnDisable() {
    Stop();
    for (const Shot& s : _shots) AudioDevice::Current().Stop(s.voice);
    _shots.clear();
}

void Speaker::OnDestroy() {
    // FlushVolume traces unconditionally when nothing was traced before, so without this test each
    // speaker would write a line on destruction.
    if (_traced) FlushVolume();
}
