/*
 * Turns taps into one-shot wake animations, each followed by a return to the sleep loop. Wake
 * blocks taps and hooks a completion handler; Sleep unhooks it, stores the next state and
 * unblocks. The awake flag picks the animation, so the taps alternate: the second scares the
 * hunter and clears the flag, and a third acts like the first.
 */
#include "game/props/Puercoespin.h"

#include "engine/rig/RigAnimation.h"
#include "game/cinematics/Cazador.h"
#include "game/level/FranjasInteractionGuard.h"

REGISTER_COMPONENT(Puercoespin, SceneComponent) {
    t.Field("anim", &Puercoespin::anim).Required();
    t.Field("awake", &Puercoespin::awake);
    t.Field("hunter", &Puercoespin::hunter).Required();
}

void Puercoespin::OnTapped() {
    if (FranjasInteractionGuard::IsBlocked() || _blocked) return;
    if (!awake) {
        Wake("wake 1", &Puercoespin::HandleComplete);
        return;
    }
    Wake("wake 2", &Puercoespin::HandleComplete2);
    hunter->GetScared();
}

// `then` must be a handler that passes itself to Sleep, as both here do; otherwise it stays
// subscribed and taps stay blocked.
void Puercoespin::Wake(const char* animation, void (Puercoespin::*then)(AnimationEntry*)) {
    _blocked = true;
    _anim = anim->State();
    _anim->SetAnimation(0, animation, false);
    _anim->complete.Add(this, then);
}

void Puercoespin::HandleComplete(AnimationEntry*) {
    Sleep(&Puercoespin::HandleComplete, true);
}

void Puercoespin::HandleComplete2(AnimationEntry*) {
    Sleep(&Puercoespin::HandleComplete2, false);
}

void Puercoespin::Sleep(void (Puercoespin::*handler)(AnimationEntry*), bool nowAwake) {
    // Removed before "sleep" is set, so that the handler cannot answer for the looping animation
    // too.
    _anim->complete.Remove(this, handler);
    awake = nowAwake;
    _blocked = false;
    _anim->SetAnimation(0, "sleep", true);
}
