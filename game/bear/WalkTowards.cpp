/*
 * Each fixed step measures the distance to the target, lets ShouldMove decide, then turns the
 * bear, tests for an obstacle, picks the gait and moves it. The gait flags are shared state: they
 * select the speed, and Stop needs one of them set to raise onArrive. Start must have fetched the
 * rig state before any gait can be animated.
 */
#include "game/bear/WalkTowards.h"

#include <cmath>

#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/Raycaster.h"
#include "game/core/Util.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(WalkTowards, SceneComponent) {
    t.Field("onArrive", &WalkTowards::onArrive);
    t.Field("animations", &WalkTowards::animations);
    t.Field("bear", &WalkTowards::bear);
    t.Field("deltaX", &WalkTowards::deltaX);
    t.Field("target", &WalkTowards::target);
    t.Field("blockFlip", &WalkTowards::blockFlip);
    t.Field("isWalking", &WalkTowards::isWalking);
    t.Field("isRunning", &WalkTowards::isRunning);
    t.Field("walkDistance", &WalkTowards::walkDistance);
    t.Field("runDistance", &WalkTowards::runDistance);
    t.Field("distanceToTarget", &WalkTowards::distanceToTarget);
    t.Field("lockAnimation", &WalkTowards::lockAnimation);
    t.Field("walkTriggered", &WalkTowards::walkTriggered);
    t.Field("triggerRun", &WalkTowards::triggerRun);
    t.Field("idleBlocked", &WalkTowards::idleBlocked);
    t.Field("front", &WalkTowards::front);
    t.Field("back", &WalkTowards::back);
    t.Method("Stop", &WalkTowards::Stop);
    t.Method("StartWalking", &WalkTowards::StartWalking);
    t.Method("StartRunning", &WalkTowards::StartRunning);
}

namespace {
// Nearer than this the bear counts as arrived.
constexpr float kArrived = 0.01f;
}  // namespace

void WalkTowards::Start() {
    _state = animations->State();
    _state->event.Add(this, &WalkTowards::CatchBearEvent);
    _state->complete.Add(this, &WalkTowards::GoToIdle);
}

// Starting and stopping use different limits. With walkDistance 1.5 a standing bear ignores a
// target 1.4 away, but one that set off at 2 keeps going below 1.5 until it arrives. In a
// cinematic any distance from kArrived up is enough.
bool WalkTowards::ShouldMove(float d) {
    if (d >= walkDistance) {
        walkTriggered = true;
        return true;
    }
    if (walkTriggered) return true;
    if (d >= kArrived && bear->inCinematic) return true;
    Stop();
    if (d < kArrived) walkTriggered = false;
    return false;
}

void WalkTowards::FixedUpdate() {
    if (!target) {
        Stop();
        return;
    }
    SceneObject* body = bear->Object();
    float x = body->Position().x;
    float targetX = target->Position().x;
    distanceToTarget = x - targetX;
    float d = std::fabs(distanceToTarget);
    if (!ShouldMove(d)) return;
    // Read before ChooseGait, so a change of gait affects the speed from the next step on.
    float speed = isRunning ? bear->runningSpeed : bear->walkingSpeed;
    // Signed step, cut short at the target: from x 5 towards 2 with 0.1 to go per step it is -0.1.
    deltaX = Mathf::MoveTowards(x, targetX, speed * Time::DeltaTime()) - x;
    // blockFlip switches off the obstacle test together with the turning.
    if (!blockFlip) {
        Face(body);
        if (front->isBlocked) {
            // An obstacle ends a walk just as an arrival does: Stop raises onArrive if the bear
            // was moving.
            Stop();
            return;
        }
    }
    ChooseGait(d);
    Util::SetPosX(body, x + deltaX);
    // d was measured before this move, so a triggered walk is cleared in the step after the one
    // that lands, and the step after that stops the bear.
    if (d < kArrived) walkTriggered = false;
}

// The y scale serves as the size and x takes its sign from the movement, so y must stay positive.
void WalkTowards::Face(SceneObject* body) {
    float k = body->LocalScale().y;
    float s = deltaX >= 0 ? 1.0f : -1.0f;
    body->SetLocalScale(Vec3(s * k, k, k));
}

// With runDistance 3, a start at 2 walks and a start at 5 runs. A walk turns into a run if the
// target gets 3 or more away, but a run does not fall back to a walk.
void WalkTowards::ChooseGait(float d) {
    // A run started by distance lasts until the bear stops.
    if (triggerRun) return;
    if (!isWalking && d < runDistance)
        StartWalking();
    else if (!isRunning && d >= runDistance)
        StartRunning();
}

// Called in every step the bear stands still; the early return keeps onArrive to one call per
// movement. Under lockAnimation the gait flags stay set, so each further Stop raises it again and
// a listener that wants one call must remove itself.
void WalkTowards::Stop() {
    walkTriggered = false;
    triggerRun = false;
    if (!isWalking && !isRunning) return;
    if (!lockAnimation) {
        _state->SetAnimation(0, "sit", false);
        isWalking = false;
        isRunning = false;
    }
    if (!onArrive.Empty()) onArrive.Invoke();
}

void WalkTowards::StartWalking() {
    if (lockAnimation) return;
    _state->SetAnimation(0, "walk", true);
    isWalking = true;
    isRunning = false;
}

void WalkTowards::StartRunning() {
    if (lockAnimation) return;
    _state->SetAnimation(0, "run", true);
    isWalking = false;
    isRunning = true;
    triggerRun = true;
}

void WalkTowards::GoToIdle(AnimationEntry* entry) {
    // "sit" plays once and leads into the idle loop; idleBlocked leaves out that second part.
    if (entry->name == "sit" && !idleBlocked) _state->SetAnimation(0, "idle_sit", true);
}

void WalkTowards::CatchBearEvent(AnimationEntry* entry, RigEvent* event) {
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance()) audio->CatchBearEvent(entry, event);
}
