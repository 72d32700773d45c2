#include "game/props/CaveFader.h"

#include "engine/animator/ParamAnimator.h"
#include "game/bear/BearControl.h"

REGISTER_COMPONENT(CaveFader, SceneComponent) {
    t.Field("cave", &CaveFader::cave).Required();
    t.Field("fades", &CaveFader::fades);
}

void CaveFader::OnTriggerEnter(const Contact& contact) {
    if (!contact.other->GetComponent<BearControl>()) return;
    cave->SetTrigger(fades ? "Fade" : "unfade");
    // A switched-off component gets no more contacts: the area is spent until a reload.
    SetEnabled(false);
}
