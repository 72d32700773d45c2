/*
 * Triggers a blink at random intervals for as long as the eyes exist. The slot number comes from
 * the linked lizard, so eyes and lizard agree on whether the secret was found before the restart;
 * if it was, the eyes are destroyed and no blinking starts.
 */
#include "game/secrets/LagartijaBlink.h"

#include "engine/animator/ParamAnimator.h"
#include "game/secrets/LagartijaWalkTowards.h"
#include "game/secrets/SecretSlots.h"

namespace {
void CheckEyes(LagartijaBlink& eyes, const ContentReport& report) {
    CheckAnimatorParameter(eyes.animator.Get(), "blink", ParamKind::Trigger, "animator", report);
}
}  // namespace

REGISTER_COMPONENT(LagartijaBlink, SceneComponent) {
    t.Field("animator", &LagartijaBlink::animator).Required();
    t.Field("lagartija", &LagartijaBlink::lagartija).Required();
    t.Check(&CheckEyes);
}

void LagartijaBlink::Start() {
    if (SecretSlots::FoundBeforeRestart(lagartija->index))
        Engine::Get().Destroy(Object());
    else
        StartSequence(_Blink());
}

Sequence LagartijaBlink::_Blink() {
    Random& rand = Engine::Get().Rand();
    for (;;) {
        // The wait comes first, so the first blink is 3 to 9 seconds after Start, and each gap is
        // drawn afresh.
        co_await WaitSeconds(rand.Range(3.0f, 9.0f));
        animator->SetTrigger("blink");
    }
}
