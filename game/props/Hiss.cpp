#include "game/props/Hiss.h"

#include "engine/audio/Speaker.h"

REGISTER_COMPONENT(Hiss, SceneComponent) {
    t.Field("speaker", &Hiss::speaker).Required();
    t.Field("time", &Hiss::time);
    t.Method("STFU", &Hiss::STFU);
}

void Hiss::STFU() {
    StartSequence(_STFU());
}

// Fades from the volume found at the start; two fades may run at once and each keeps its
// own start, so that the later one in a frame sets the volume and both end at 0.
Sequence Hiss::_STFU() {
    float elapsed = 0;
    float initial = speaker->volume;
    while (elapsed <= time) {
        elapsed += Time::DeltaTime();
        speaker->SetVolume(Mathf::Lerp(initial, 0.0f, elapsed / time));
        co_await NextFrame();
    }
}
