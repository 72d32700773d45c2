/*
 * Acquire records the find in the field and sets the animator's "acquired" bool; nothing here
 * clears either.
 */
#include "game/ui/LagartijaUI.h"

#include "engine/animator/ParamAnimator.h"

namespace {
// The name and kind must match the SetBool call in Acquire.
void CheckAnim(LagartijaUI& slot, const ContentReport& report) {
    CheckAnimatorParameter(slot.anim.Get(), "acquired", ParamKind::Bool, "anim", report);
}
}  // namespace

REGISTER_COMPONENT(LagartijaUI, SceneComponent) {
    t.Field("anim", &LagartijaUI::anim).Required();
    t.Check(&CheckAnim);
    t.Field("acquired", &LagartijaUI::acquired);
    t.Method("Acquire", &LagartijaUI::Acquire);
}

void LagartijaUI::Acquire() {
    acquired = true;
    anim->SetBool("acquired", true);
}
