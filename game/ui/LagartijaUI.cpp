#include "game/ui/LagartijaUI.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/platform/Trace.h"

REGISTER_COMPONENT(LagartijaUI, SceneComponent) {
    t.Field("anim", &LagartijaUI::anim);
    t.Field("acquired", &LagartijaUI::acquired);
    t.Method("Acquire", &LagartijaUI::Acquire);
}

void LagartijaUI::Acquire() {
    acquired = true;
    if (anim)
        anim->SetBool("acquired", true);
    else
        Log(Object()->name + ": LagartijaUI has no anim");
}
