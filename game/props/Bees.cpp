/*
 * Glides the swarm after its target each frame and rouses it in two ways. PlayForABit runs the
 * effects through a timed sequence, while PlayForEver cancels that sequence and leaves them on.
 * Both need the first two entries of effect, which CheckEffects reports when absent.
 */
#include "game/props/Bees.h"

#include "engine/audio/Speaker.h"
#include "engine/render/ParticleEmitter.h"

namespace {
void CheckEffects(Bees& b, const ContentReport& report) {
    if (b.effect.size() < 2 || !b.effect[0] || !b.effect[1])
        report("effect", "the swarm needs two particle effects");
}
}  // namespace

REGISTER_COMPONENT(Bees, SceneComponent) {
    t.Field("effect", &Bees::effect);
    t.Field("target", &Bees::target).Required();
    t.Field("smoothTime", &Bees::smoothTime);
    t.Field("happyBee", &Bees::happyBee);
    t.Field("angryBee", &Bees::angryBee);
    t.Field("speaker", &Bees::speaker).Required();
    t.Method("PlayForABit", &Bees::PlayForABit);
    t.Method("PlayForEver", &Bees::PlayForEver);
    t.Check(&CheckEffects);
}

void Bees::Update() {
    // _velocity carries the motion over from one frame to the next; a fresh value each time would
    // lose the smoothing.
    Object()->SetPosition(Mathf::SmoothDamp(Object()->Position(), target->Position(), _velocity,
                                            smoothTime, Time::DeltaTime()));
}

void Bees::PlayForABit() {
    // Drops the earlier countdown, so that a new bump gets its full time: bumps at 0 s and 2 s
    // stop the effects at 4.8 s, not at 2.8 s.
    StopSequences();
    StartSequence(_PlayForABit());
    speaker->PlayOneShot(happyBee, 0.8f);
}

void Bees::PlayForEver() {
    speaker->clip = angryBee;
    speaker->Play();
    // A stir still running would switch the effects off under the attack.
    StopSequences();
    PlayEffects();
}

void Bees::PlayEffects() {
    effect[0]->Play();
    effect[1]->Play();
}

Sequence Bees::_PlayForABit() {
    PlayEffects();
    co_await WaitSeconds(2.8f);
    effect[0]->Stop();
    effect[1]->Stop();
}
