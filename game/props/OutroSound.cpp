/*
 * Starts the speaker and raises its volume from 0 to 1 over fadingTime seconds, one step a frame.
 */
#include "game/props/OutroSound.h"

#include "engine/audio/Speaker.h"

REGISTER_COMPONENT(OutroSound, SceneComponent) {
    t.Field("fadingTime", &OutroSound::fadingTime);
    t.Field("speaker", &OutroSound::speaker).Required();
    t.Method("FadeIn", &OutroSound::FadeIn);
}

void OutroSound::FadeIn() {
    StartSequence(_FadeIn());
}

// With fadingTime 3, 1.5 seconds in gives volume 0.5. A fadingTime of 0 skips the loop, and its
// division, and goes straight to full volume.
Sequence OutroSound::_FadeIn() {
    float elapsed = 0;
    speaker->Play();
    while (elapsed < fadingTime) {
        elapsed += Time::DeltaTime();
        speaker->SetVolume(Mathf::Lerp(0.0f, 1.0f, elapsed / fadingTime));
        co_await NextFrame();
    }
    speaker->SetVolume(1);
}
