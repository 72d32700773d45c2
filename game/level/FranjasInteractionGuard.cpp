#include "game/level/FranjasInteractionGuard.h"

#include "engine/animator/ParamAnimator.h"
#include "game/bear/BearControl.h"

namespace {
void CheckAnim(FranjasInteractionGuard& g, const ContentReport& report) {
    CheckAnimatorParameter(g.anim.Get(), "FranjasIn", ParamKind::Bool, "anim", report);
}
}  // namespace

REGISTER_COMPONENT(FranjasInteractionGuard, SceneComponent) {
    t.Field("anim", &FranjasInteractionGuard::anim).Required();
    t.Field("guard", &FranjasInteractionGuard::guard).Required();
    t.Check(&CheckAnim);
}

bool FranjasInteractionGuard::IsBlocked() {
    // Scenes without a guard or a bear (menus, the minigame) block nothing.
    bool barsUp = instance && instance->guard && instance->guard->ActiveSelf();
    return barsUp || (bear && bear->inCinematic);
}

void FranjasInteractionGuard::OnCreate() {
    // The story bear, not an inert stand-in that some scenes also carry.
    bear = nullptr;
    for (BearControl* b : Engine::Get().FindObjectsOfType<BearControl>()) {
        if (!b->decoy) {
            bear = b;
            break;
        }
    }
    instance = this;
}

// A destroyed guard blocks nothing either way; held here, its object could never be freed.
void FranjasInteractionGuard::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// One pending turn-off at a time: starting one every frame the bars are out would keep
// sixty alive, and each would switch the blocker off in its own frame after the bars came
// back in, making it flicker for a second.
void FranjasInteractionGuard::Update() {
    if (anim->GetBool("FranjasIn")) {
        guard->SetActive(true);
    } else if (!_turnOff.IsRunning()) {
        _turnOff = StartSequence(_TurnOff());
    }
}

Sequence FranjasInteractionGuard::_TurnOff() {
    co_await WaitSeconds(1);
    if (guard) guard->SetActive(false);
}
