/*
 * Slide starts the movement and FixedUpdate carries it to the end, where it disables the component
 * and clears the target. Each slide therefore needs its target set anew.
 */
#include "game/bear/SlidingBear.h"

#include "engine/rig/RigAnimation.h"

REGISTER_COMPONENT(SlidingBear, SceneComponent) {
    t.Field("onArrive", &SlidingBear::onArrive);
    t.Field("animations", &SlidingBear::animations).Required();
    t.Field("target", &SlidingBear::target);
    t.Field("slideSpeed", &SlidingBear::slideSpeed);
    t.Field("verticalOffset", &SlidingBear::verticalOffset);
}

void SlidingBear::Slide() {
    SetEnabled(true);
    _animations = animations->State();
    _animations->SetAnimation(0, "slide", true);
    Lift(verticalOffset);
}

void SlidingBear::FixedUpdate() {
    // No target: nothing to slide to (a scene that enables the component by itself).
    if (!target) return;
    SceneObject* body = Object();
    Vec3 goal = target->Position();
    body->SetPosition(Mathf::MoveTowards(body->Position(), goal, slideSpeed * Time::DeltaTime()));
    if (Vec3::Distance(body->Position(), goal) > 0.01f) return;
    // Disabled and cleared before onArrive, so that a listener can set a new target and slide
    // again.
    SetEnabled(false);
    target = nullptr;
    // The target gives the height of the slide, not of the rest: at y 1 with an offset of 0.2 the
    // bear ends at about 0.8.
    Lift(-verticalOffset);
    if (!onArrive.Empty()) onArrive.Invoke();
}

void SlidingBear::Lift(float dy) {
    Vec3 p = Object()->Position();
    Object()->SetPosition(Vec3(p.x, p.y + dy, p.z));
}
