/*
 * Moves a lizard along its key points after a tap. OnTapped reports the secret and starts _Walk,
 * which does no moving itself: it switches isWalking on and off at random times, and Update steps
 * towards the current point while it is on. Arrive moves on to the next point and, after the last,
 * swaps _Walk for the fade and the delayed destruction.
 */
#include "game/secrets/LagartijaWalkTowards.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/Util.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/secrets/SecretSlots.h"
#include "game/ui/EventDrivenAudio.h"

namespace {
void CheckLizard(LagartijaWalkTowards& lizard, const ContentReport& report) {
    SecretSlots::CheckSlot(lizard.index, "index", report);
    CheckAnimatorParameter(lizard.animator.Get(), "speed", ParamKind::Float, "animator", report);
    CheckAnimatorParameter(lizard.animator.Get(), "fade out", ParamKind::Trigger, "animator",
                           report);
    // OnTapped or Start uses one of these two triggers, depending on startsVisible, so just that
    // one is demanded of the animator.
    const char* shown = lizard.startsVisible ? "force visibility on" : "fade in";
    CheckAnimatorParameter(lizard.animator.Get(), shown, ParamKind::Trigger, "animator", report);
    CheckAnimatorParameter(lizard.hideout.Get(), "wiggle", ParamKind::Trigger, "hideout", report);
}
}  // namespace

REGISTER_COMPONENT(LagartijaWalkTowards, SceneComponent) {
    t.Field("particles", &LagartijaWalkTowards::particles).Required();
    t.Field("keyPoints", &LagartijaWalkTowards::keyPoints);
    t.Field("isWalking", &LagartijaWalkTowards::isWalking);
    t.Field("current", &LagartijaWalkTowards::current);
    t.Field("speed", &LagartijaWalkTowards::speed);
    t.Field("animator", &LagartijaWalkTowards::animator).Required();
    t.Field("pause", &LagartijaWalkTowards::pause);
    t.Field("walk", &LagartijaWalkTowards::walk);
    t.Field("startsVisible", &LagartijaWalkTowards::startsVisible);
    t.Field("triggered", &LagartijaWalkTowards::triggered);
    t.Field("index", &LagartijaWalkTowards::index);
    // The eyes and the hideout may be left unset; OnTapped tests each before use.
    t.Field("ojos", &LagartijaWalkTowards::ojos);
    t.Field("hideout", &LagartijaWalkTowards::hideout);
    t.Field("sound", &LagartijaWalkTowards::sound).Required();
    t.Check(&CheckLizard);
}

void LagartijaWalkTowards::Start() {
    if (startsVisible) animator->SetTrigger("force visibility on");
    if (SecretSlots::FoundBeforeRestart(index)) Engine::Get().Destroy(Object());
}

void LagartijaWalkTowards::OnTapped() {
    if (FranjasInteractionGuard::IsBlocked() || triggered) return;
    if (!startsVisible) animator->SetTrigger("fade in");
    StartSequence(_Walk());
    // Blocks later taps, so the slot is reported once and a second _Walk never runs beside the
    // first.
    triggered = true;
    SecretSlots::Report(Object(), index);
    if (hideout) hideout->SetTrigger("wiggle");
    if (ojos) Engine::Get().Destroy(ojos.Get());
    particles->Play();
    EventDrivenAudio::Play(sound, 1);
}

Sequence LagartijaWalkTowards::_Walk() {
    Random& rand = Engine::Get().Rand();
    // An invisible lizard first fades in where it hid.
    if (!startsVisible) co_await WaitSeconds(0.5);
    isWalking = true;
    // In both ranges x is the shortest time and y the longest. A walk of (1, 2) and a pause of
    // (0.5, 1) give runs of 1 to 2 seconds with stops of 0.5 to 1 between them.
    co_await WaitSeconds(rand.Range(walk.x, walk.y));
    for (;;) {
        isWalking = false;
        co_await WaitSeconds(rand.Range(pause.x, pause.y));
        isWalking = true;
        co_await WaitSeconds(rand.Range(walk.x, walk.y));
    }
}

void LagartijaWalkTowards::Update() {
    // The range is tested before the index is used. Once `current` has passed the last point, this
    // also holds the lizard still while it fades, even though isWalking may still be true; an
    // unset key point stops it as well.
    if (!isWalking || current < 0 || current >= static_cast<int>(keyPoints.size()) ||
        !keyPoints[static_cast<size_t>(current)]) {
        SetSpeed(0);
        return;
    }
    // The step is scaled by the frame time: speed 3 at 60 frames a second moves 0.05 units a
    // frame.
    float left = Util::StepTowards(Object(), keyPoints[static_cast<size_t>(current)]->Position(),
                                   speed * Time::DeltaTime());
    SetSpeed(1);
    // A distance of 0.01 or less counts as there, so float error cannot keep the lizard from
    // arriving.
    if (left <= 0.01f) Arrive();
}

void LagartijaWalkTowards::Arrive() {
    ++current;
    // With three points, arriving at index 2 makes `current` 3 and goes on to the ending; before
    // that, Update just heads for the next point.
    if (current < static_cast<int>(keyPoints.size())) return;
    // Ends _Walk's endless loop. It has to come before StartSequence, or it would stop the new
    // sequence as well.
    StopSequences();
    animator->SetTrigger("fade out");
    StartSequence(_EventuallyDestroy());
}

Sequence LagartijaWalkTowards::_EventuallyDestroy() {
    // Leaves two seconds for "fade out" to show before the object goes.
    co_await WaitSeconds(2);
    Engine::Get().Destroy(Object());
}

void LagartijaWalkTowards::SetSpeed(float value) {
    // The same value again changes nothing, and would only repeat itself in the trace.
    if (animator->GetFloat("speed") != value) animator->SetFloat("speed", value);
}
