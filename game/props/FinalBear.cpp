/*
 * Plays the outro as a chain in which each link starts the next. Execute starts the walk,
 * _Cinematic moves the bear until it arrives and sits it down, and the end of "sit" calls
 * OpenMouth, which sets the text going.
 */
#include "game/props/FinalBear.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"

namespace {
void CheckText(FinalBear& b, const ContentReport& report) {
    CheckAnimatorParameter(b.texto.Get(), "speed", ParamKind::Float, "texto", report);
}
}  // namespace

REGISTER_COMPONENT(FinalBear, SceneComponent) {
    t.Field("target", &FinalBear::target).Required();
    t.Field("bear", &FinalBear::bear).Required();
    t.Field("control", &FinalBear::control).Required();
    t.Field("texto", &FinalBear::texto).Required();
    t.Method("Execute", &FinalBear::Execute);
    t.Check(&CheckText);
}

void FinalBear::Update() {
    if (Engine::Get().GetInput().KeyDown(Key::Space)) Execute();
}

void FinalBear::Execute() {
    _bear = bear->State();
    _bear->SetAnimation(0, "walk", true);
    StartSequence(_Cinematic());
}

Sequence FinalBear::_Cinematic() {
    SceneObject* self = Object();
    // Arrival means closer than 0.01. At a walking speed of 2 and a frame of 0.02 s, each step
    // covers 0.04.
    while (Vec3::Distance(self->Position(), target->Position()) >= 0.01f) {
        float step = control->walkingSpeed * Time::DeltaTime();
        self->SetPosition(Mathf::MoveTowards(self->Position(), target->Position(), step));
        co_await NextFrame();
    }
    _bear->SetAnimation(0, "sit", false);
    // Added only after the walk has been replaced, so the walk loop's completions cannot open the
    // mouth early.
    _bear->complete.Add(this, &FinalBear::OpenMouth);
}

void FinalBear::OpenMouth(AnimationEntry*) {
    // Removed first, or the end of "blocked" would call this again.
    _bear->complete.Remove(this, &FinalBear::OpenMouth);
    _bear->SetAnimation(0, "blocked", false);
    texto->SetFloat("speed", 1);
}
