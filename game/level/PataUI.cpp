#include "game/level/PataUI.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/Camera.h"

namespace {
void CheckAnimator(PataUI& paw, const ContentReport& report) {
    if (!paw.Object()->GetComponentInChildren<ParamAnimator>(true))
        report("", "no ParamAnimator on the object or below it plays the paw");
}
}  // namespace

REGISTER_COMPONENT(PataUI, SceneComponent) {
    t.Field("bear", &PataUI::bear).Required();
    t.Field("pawAnchor", &PataUI::pawAnchor).Required();
    t.Field("parentCanvas", &PataUI::parentCanvas).Required();
    t.Check(&CheckAnimator);
    t.Method("GetReady", &PataUI::GetReady);
}

void PataUI::GetReady() {
    Vec2 screen = WorldToScreenMain(bear->Position());
    // The canvas is laid over the whole screen: its rectangle is centred on the screen's
    // centre, in canvas pixels.
    Vec2 local = screen / parentCanvas->ScaleFactor() - parentCanvas->RootFrame().Center();
    pawAnchor->anchoredPosition = local;
}

PataUI* PataUI::Find() {
    PataUI* found = nullptr;
    Engine::Get().ForEachLiveObject([&](SceneObject* o) {
        found = o->GetComponent<PataUI>();
        return found == nullptr;
    });
    return found;
}

void PataUI::Play(const std::string& trigger) {
    Object()->SetActive(true);
    GetReady();
    auto* animator = Object()->GetComponentInChildren<ParamAnimator>();
    animator->SetTrigger(trigger);
    // Take the new state's first pose at once: a paw opened over a freshly loaded scene
    // starts shut in the very frame it is drawn first.
    animator->AdvanceAnimation(0);
}
