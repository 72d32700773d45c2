/*
 * Silences the hiss at the first contact, whatever touched it, and ignores later ones through
 * _pass.
 */
#include "game/props/STFUOnSceneChange.h"

#include "game/props/Hiss.h"

REGISTER_COMPONENT(STFUOnSceneChange, SceneComponent) {
    t.Field("sound", &STFUOnSceneChange::sound).Required();
}

void STFUOnSceneChange::OnTriggerEnter(const Contact&) {
    if (_pass) return;
    _pass = true;
    sound->STFU();
}
