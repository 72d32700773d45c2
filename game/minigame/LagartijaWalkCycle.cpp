/*
 * Moves a lizard along its key points until it is told to fall. The endless _Walk sequence only
 * flips `isWalking` after random times; Update reads that flag each frame and either strolls or
 * stands still. Fall sets `_fallen`, which ends Update's part, and hands the object to _Fall,
 * which moves it down and destroys it.
 */
#include "game/minigame/LagartijaWalkCycle.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/seq/Elapsed.h"
#include "game/core/Util.h"

void LagartijaWalkCycle::Start() {
    if (animator) animator->SetTrigger("force visibility on");
    StartSequence(_Walk());
    particles = Object()->GetComponentInChildren<ParticleEmitter>(true);
}

// The particles are found in the children at start, not set by the scene.
void LagartijaWalkCycle::VisitHeldReferences(
    const std::function<void(const RefBase&)>& visit) const {
    visit(particles);
}

Sequence LagartijaWalkCycle::_Walk() {
    Random& rand = Engine::Get().Rand();
    for (;;) {
        isWalking = true;
        co_await WaitSeconds(rand.Range(walk.x, walk.y));
        isWalking = false;
        co_await WaitSeconds(rand.Range(pause.x, pause.y));
    }
}

void LagartijaWalkCycle::Update() {
    if (_fallen) return;
    if (!isWalking) {
        SetSpeed(0);
        return;
    }
    Stroll();
}

void LagartijaWalkCycle::Stroll() {
    // The walk wraps over count - 1 points: with fewer than two there is no loop to walk.
    int count = static_cast<int>(keyPoints.size());
    if (count < 2 || current < 0 || current >= count || !keyPoints[current]) {
        SetSpeed(0);
        return;
    }
    float length =
        Util::StepTowards(Object(), keyPoints[current]->Position(), speed * Time::DeltaTime());
    SetSpeed(1);
    // Within 0.01 of the point counts as arrived. With four points the targets run 0, 1, 2 and
    // back to 0; a single point would make this a modulo by zero, which the check above rules out.
    if (length <= 0.01f) current = (current + 1) % (count - 1);
}

void LagartijaWalkCycle::SetSpeed(float value) {
    // The same value again changes nothing, and would only repeat itself in the trace.
    if (animator && animator->GetFloat("speed") != value) animator->SetFloat("speed", value);
}

void LagartijaWalkCycle::Fall() {
    if (particles) particles->Play();
    // From here Update returns at once, so strolling cannot pull the lizard back towards a key
    // point while it drops.
    _fallen = true;
    if (animator) animator->SetTrigger("fall");
    StartSequence(_Fall());
}

Sequence LagartijaWalkCycle::_Fall() {
    Elapsed elapsed;
    float fallSpeed = 0;
    const float acceleration = -20;
    co_await WaitSeconds(0.5);
    while (!elapsed.Reached(1)) {
        float dt = Time::DeltaTime();
        elapsed.Add(dt);
        // Speed is updated before position: with frames of 0.05 s the first step is -1 * 0.05 =
        // -0.05 and the second -2 * 0.05 = -0.1. The drop lasts one second, after the half-second
        // delay.
        fallSpeed += acceleration * dt;
        Object()->SetPosition(Object()->Position() + Vec3(0, 1, 0) * (fallSpeed * dt));
        co_await NextFrame();
    }
    co_await WaitSeconds(1);
    Engine::Get().Destroy(Object());
}

REGISTER_COMPONENT(LagartijaWalkCycle, SceneComponent) {
    t.Field("keyPoints", &LagartijaWalkCycle::keyPoints);
    t.Field("current", &LagartijaWalkCycle::current);
    t.Field("speed", &LagartijaWalkCycle::speed);
    t.Field("animator", &LagartijaWalkCycle::animator);
    t.Field("pause", &LagartijaWalkCycle::pause);
    t.Field("walk", &LagartijaWalkCycle::walk);
    t.Method("Fall", &LagartijaWalkCycle::Fall);
}
