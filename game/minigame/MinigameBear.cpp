/*
 * Holds the moves both bear controls share. GoLeft and GoRight turn a command into an end point
 * and pass it to the subclass's GoTo, which picks an animation and ends in TurnAndStep. TakeRig
 * has to run first: until it has found a rig, Play does nothing and Current returns an empty name.
 */
#include "game/minigame/MinigameBear.h"

#include "engine/rig/RigAnimation.h"

void MinigameBear::GoLeft() {
    if (left) GoTo(left->Position());
}

void MinigameBear::GoRight() {
    if (right) GoTo(right->Position());
}

void MinigameBear::TakeRig() {
    if (!bear) return;
    _bear = bear->State();
    _bear->complete.Add(this, &MinigameBear::HandleComplete);
}

std::string MinigameBear::Current() const {
    AnimationEntry* entry = _bear ? _bear->GetCurrent(0) : nullptr;
    return entry ? entry->name : std::string();
}

void MinigameBear::Play(const char* name, bool loop) {
    if (_bear) _bear->SetAnimation(0, name, loop);
}

void MinigameBear::TurnAndStep(Vec3 position) {
    SceneObject* self = Object();
    // The size is read from y, which is never mirrored, so a bear already facing left (x = -k)
    // does not flip back by itself.
    float k = self->LocalScale().y;
    float s = right && position == right->Position() ? 1.0f : -1.0f;
    self->SetLocalScale(Vec3(s * k, k, k));
    // At speed 2.5 and a frame of 0.02 s the step is 0.05.
    self->SetPosition(Mathf::MoveTowards(self->Position(), position, speed * Time::DeltaTime()));
}

REGISTER_COMPONENT(MinigameBear, SceneComponent) {
    t.Field("left", &MinigameBear::left);
    t.Field("right", &MinigameBear::right);
    t.Field("speed", &MinigameBear::speed);
    t.Field("bear", &MinigameBear::bear);
    t.Method("GoLeft", &MinigameBear::GoLeft);
    t.Method("GoRight", &MinigameBear::GoRight);
}
