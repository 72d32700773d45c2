/*
 * Handles the rock pile in two parts. A tap plays a sound and triggers "bump", at most once per
 * waitingTime; the registered methods do the rest when called by name, from dust and thump to
 * closing the trap. Start fetches the trap's rig state, which CloseTrap needs, so Start has to run
 * first.
 */
#include "game/props/Rock.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/level/ChangeScene.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/props/FallingRock.h"
#include "game/props/PropTiming.h"
#include "game/ui/EventDrivenAudio.h"

namespace {
void CheckBump(Rock& r, const ContentReport& report) {
    CheckAnimatorParameter(r.rocks.Get(), "bump", ParamKind::Trigger, "rocks", report);
}
}  // namespace

REGISTER_COMPONENT(Rock, SceneComponent) {
    t.Field("changer", &Rock::changer).Required();
    t.Field("gameOverTriggerer", &Rock::gameOverTriggerer).Required();
    t.Field("trap", &Rock::trap).Required();
    // The two sounds are not marked required, unlike the object references around them.
    t.Field("movementSound", &Rock::movementSound);
    t.Field("bigBumpSound", &Rock::bigBumpSound);
    t.Field("rocks", &Rock::rocks).Required();
    t.Field("waitingTime", &Rock::waitingTime);
    t.Field("particles", &Rock::particles).Required();
    t.Method("CloseTrap", &Rock::CloseTrap);
    t.Method("BigBump", &Rock::BigBump);
    t.Method("FallParticles", &Rock::FallParticles);
    t.Method("StopParticles", &Rock::StopParticles);
    t.Check(&CheckBump);
}

void Rock::Start() {
    _trap = trap->State();
}

void Rock::Update() {
    // The countdown runs on below zero, which simply means ready. With waitingTime 0.5, a tap is
    // accepted again once 0.0001 or less is left.
    _cooldown -= Time::DeltaTime();
}

void Rock::OnTapped() {
    if (FranjasInteractionGuard::IsBlocked() || PropTiming::Running(_cooldown)) return;
    EventDrivenAudio::Play(movementSound, 1);
    rocks->SetTrigger("bump");
    _cooldown = waitingTime;
}

void Rock::CloseTrap() {
    changer->pass = false;
    gameOverTriggerer->SetActive(false);
    // The audio object listens to the trap before Shut is called, so that events raised from the
    // shutting onwards reach it. With no audio object the trap still closes, without that
    // listener.
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        _trap->event.Add(audio, &EventDrivenAudio::CatchTrapEvent);
    FallingRock::Shut(_trap, trap.Get());
}

// The volume comes from the caller, so one clip can serve for thumps of different strength.
void Rock::BigBump(float volume) {
    EventDrivenAudio::Play(bigBumpSound, volume);
}

void Rock::FallParticles() {
    particles->Play();
}

void Rock::StopParticles() {
    particles->Stop();
}
