/*
 * Turns the name of a rig event into a one-shot sound. Each Catch handler passes the name to
 * PlayRow with the table of its own rig, and PlayRow reaches the clip through a member pointer, so
 * the tables are constants while the clips belong to the instance. The bear's "random cry" is
 * handled outside the tables because its clip is drawn from a list. turnOffSteps silences the rows
 * marked as steps and the random cries, but not the static Play.
 */
#include "game/ui/EventDrivenAudio.h"

#include "engine/rig/AnimationEntry.h"
#include "engine/rig/RigData.h"

REGISTER_COMPONENT(EventDrivenAudio, SceneComponent) {
    t.Field("turnOffSteps", &EventDrivenAudio::turnOffSteps);
    t.Field("speaker", &EventDrivenAudio::speaker);
    t.Field("footstep", &EventDrivenAudio::footstep);
    t.Field("footstep2", &EventDrivenAudio::footstep2);
    t.Field("strongFootstep", &EventDrivenAudio::strongFootstep);
    t.Field("cry", &EventDrivenAudio::cry);
    t.Field("cryALot", &EventDrivenAudio::cryALot);
    t.Field("cryWtf", &EventDrivenAudio::cryWtf);
    t.Field("cryWtf2", &EventDrivenAudio::cryWtf2);
    t.Field("randomCry", &EventDrivenAudio::randomCry);
    t.Field("fall", &EventDrivenAudio::fall);
    t.Field("slide", &EventDrivenAudio::slide);
    t.Field("hiss", &EventDrivenAudio::hiss);
    t.Field("fruit", &EventDrivenAudio::fruit);
    t.Field("close", &EventDrivenAudio::close);
}

namespace {
using A = EventDrivenAudio;
// A marker, not a loudness: PlayRow swaps it for a random volume, so no row can use -1 as a real
// one.
constexpr float kStep = A::kStepVolume;

// Names are compared exactly, spaces included. "strong footstep" is silenced with the other steps
// but keeps a fixed volume of 0.3.
const A::Row kBearRows[] = {
    {"footstep", &A::footstep, kStep, true},
    {"footstep2", &A::footstep2, kStep, true},
    {"cry", &A::cry, 1, false},
    {"strong footstep", &A::strongFootstep, 0.3f, true},
    {"cry a lot", &A::cryALot, 1, false},
    {"cry wtf1", &A::cryWtf, 1, false},
    {"cry wtf2", &A::cryWtf2, 1, false},
    {"fall", &A::fall, 1, false},
    {"slide", &A::slide, 1, false},
};
const A::Row kSnakeRows[] = {
    {"hiss", &A::hiss, 1, false},
    {"splash", &A::fruit, 1, false},
};
const A::Row kTrapRows[] = {
    {"close", &A::close, 1, false},
};
}  // namespace

void EventDrivenAudio::Play(const AssetRef<SoundClip>& clip, float volume) {
    if (EventDrivenAudio* audio = Instance()) audio->speaker->PlayOneShot(clip, volume);
}

template <size_t N>
void EventDrivenAudio::PlayRow(const Row (&rows)[N], const std::string& name) {
    for (const Row& row : rows) {
        if (name != row.name) continue;
        if (row.step && turnOffSteps) return;
        // The exact float comparison holds because the step rows copy this very constant.
        float volume =
            row.volume == kStepVolume ? Engine::Get().Rand().Range(0.03f, 0.2f) : row.volume;
        speaker->PlayOneShot(this->*row.clip, volume);
        return;
    }
}

void EventDrivenAudio::PlayRandomCry() {
    // An empty list has nothing to pick from.
    if (randomCry.empty()) return;
    // The upper bound is exclusive: three cries give Range(0, 3), which picks index 0, 1 or 2.
    int index = Engine::Get().Rand().Range(0, static_cast<int>(randomCry.size()));
    speaker->PlayOneShot(randomCry[static_cast<size_t>(index)], 1);
}

void EventDrivenAudio::CatchBearEvent(AnimationEntry*, RigEvent* event) {
    if (event->name == "random cry") {
        // The idle bear's cries go with its steps: after the ending's swap the story bear
        // sits on out of sight and would cry over the closing music every few seconds.
        if (!turnOffSteps) PlayRandomCry();
    } else
        PlayRow(kBearRows, event->name);
}

void EventDrivenAudio::CatchSnakeEvent(AnimationEntry*, RigEvent* event) {
    PlayRow(kSnakeRows, event->name);
}

void EventDrivenAudio::CatchTrapEvent(AnimationEntry*, RigEvent* event) {
    PlayRow(kTrapRows, event->name);
}
