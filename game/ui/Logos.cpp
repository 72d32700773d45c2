#include "game/ui/Logos.h"

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

REGISTER_COMPONENT(Logos, SceneComponent) {
    t.Field("anim", &Logos::anim);
}

void Logos::Start() {
    if (!anim) Log("Logos on \"" + Object()->name + "\": anim: not set");
    StartSequence(_FadeThenMenu());
}

Sequence Logos::_FadeThenMenu() {
    co_await WaitSeconds(7);
    if (anim) anim->SetTrigger("fade out");
    co_await WaitSeconds(0.5);
    Engine::Get().LoadScene("MainMenu");
}
