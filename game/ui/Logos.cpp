/*
 * Start launches a sequence that waits 7 seconds, fires the "fade out" trigger and loads MainMenu
 * half a second later.
 */
#include "game/ui/Logos.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/scene/Engine.h"

namespace {
void CheckAnim(Logos& logos, const ContentReport& report) {
    CheckAnimatorParameter(logos.anim.Get(), "fade out", ParamKind::Trigger, "anim", report);
}
}  // namespace

REGISTER_COMPONENT(Logos, SceneComponent) {
    t.Field("anim", &Logos::anim).Required();
    t.Check(&CheckAnim);
}

void Logos::Start() {
    StartSequence(_FadeThenMenu());
}

Sequence Logos::_FadeThenMenu() {
    co_await WaitSeconds(7);
    anim->SetTrigger("fade out");
    // Gives the fade time on screen before the scene is replaced.
    co_await WaitSeconds(0.5);
    Engine::Get().LoadScene("MainMenu");
}
