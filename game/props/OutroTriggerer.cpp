/*
 * Runs the ending in stages. The bear's entry starts the fade, the cinematic and the fruit UI's
 * animation; SwapCameras then changes view and music, and ExecuteOutro sets the final bear going.
 * The last two arrive through OutroTriggererAnimComunication, which forwards them by the same
 * names. _silencedSteps links SwapCameras to OnDestroy, so that the shared footstep switch is put
 * back.
 */
#include "game/props/OutroTriggerer.h"

#include "engine/animator/ParamAnimator.h"
#include "game/bear/BearControl.h"
#include "game/props/FinalBear.h"
#include "game/props/FinalCinematic.h"
#include "game/props/OutroSound.h"
#include "game/ui/EventDrivenAudio.h"
#include "game/ui/UI.h"

namespace {
// OnTriggerEnter sets "speed" by name on both animators, so the content check looks for a Float of
// that name on each.
void CheckSpeeds(OutroTriggerer& o, const ContentReport& report) {
    CheckAnimatorParameter(o.fade.Get(), "speed", ParamKind::Float, "fade", report);
    CheckAnimatorParameter(o.fruitUI.Get(), "speed", ParamKind::Float, "fruitUI", report);
}
}  // namespace

REGISTER_COMPONENT(OutroTriggerer, SceneComponent) {
    t.Field("bear", &OutroTriggerer::bear).Required();
    t.Field("mainCamera", &OutroTriggerer::mainCamera).Required();
    t.Field("outroCamera", &OutroTriggerer::outroCamera).Required();
    t.Field("outro", &OutroTriggerer::outro).Required();
    t.Field("fade", &OutroTriggerer::fade).Required();
    t.Field("cinematic", &OutroTriggerer::cinematic).Required();
    t.Field("fruitUI", &OutroTriggerer::fruitUI).Required();
    t.Field("sound", &OutroTriggerer::sound).Required();
    t.Field("ui", &OutroTriggerer::ui).Required();
    t.Field("outroUI", &OutroTriggerer::outroUI).Required();
    t.Method("SwapCameras", &OutroTriggerer::SwapCameras);
    t.Method("ExecuteOutro", &OutroTriggerer::ExecuteOutro);
    t.Check(&CheckSpeeds);
}

REGISTER_COMPONENT(OutroTriggererAnimComunication, SceneComponent) {
    t.Field("triggerer", &OutroTriggererAnimComunication::triggerer).Required();
    t.Method("SwapCameras", &OutroTriggererAnimComunication::SwapCameras);
    t.Method("ExecuteOutro", &OutroTriggererAnimComunication::ExecuteOutro);
}

void OutroTriggerer::OnTriggerEnter(const Contact& contact) {
    // Colliders without a BearControl are ignored and leave the trigger armed. Nothing here clears
    // _blocked, so the bear sets the ending off once.
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    outroUI->SetActive(true);
    fade->SetFloat("speed", 1);
    _blocked = true;
    cinematic->Execute(nullptr);
    fruitUI->SetFloat("speed", 1);
}

void OutroTriggerer::SwapCameras() {
    ui->HideMenuPaw();
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance()) {
        audio->turnOffSteps = true;
        // Remembered so that OnDestroy gives the footsteps back only if this object took them
        // away.
        _silencedSteps = true;
    }
    // The old camera goes off before the new one comes on, so this swap does not leave both
    // active.
    mainCamera->SetActive(false);
    outroCamera->SetActive(true);
    outro->SetActive(true);
    sound->FadeIn();
}

void OutroTriggerer::ExecuteOutro() {
    bear->Execute();
}

void OutroTriggerer::OnDestroy() {
    if (!_silencedSteps) return;
    // The audio object is looked up again and may be gone by now, in which case there is nothing
    // to restore.
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance()) audio->turnOffSteps = false;
}

void OutroTriggererAnimComunication::SwapCameras() {
    triggerer->SwapCameras();
}

void OutroTriggererAnimComunication::ExecuteOutro() {
    triggerer->ExecuteOutro();
}
