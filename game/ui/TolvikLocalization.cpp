/*
 * Holds both versions of a text and puts the chosen one on its object's UIText. OnCreate converts
 * both strings once, so UpdateLanguage can run again after each language change without converting
 * them twice.
 */
#include "game/ui/TolvikLocalization.h"

#include "engine/canvas/UIText.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneObject.h"

namespace {
// UpdateLanguage uses the UIText without a null check, so an object lacking one is reported here.
void CheckText(TolvikLocalization& l, const ContentReport& report) {
    if (!l.GetComponent<UIText>()) report("", "the object has no UIText to show the text in");
}
}  // namespace

REGISTER_COMPONENT(TolvikLocalization, SceneComponent) {
    t.Check(&CheckText);
    t.Field("spanish", &TolvikLocalization::spanish);
    t.Field("english", &TolvikLocalization::english);
    t.Method("UpdateLanguage", &TolvikLocalization::UpdateLanguage);
}

void TolvikLocalization::OnCreate() {
    spanish = UIText::DisplayString(spanish);
    english = UIText::DisplayString(english);
    UpdateLanguage();
}

void TolvikLocalization::UpdateLanguage() {
    bool spanishChosen = Prefs::Get().GetString("language") == "spanish";
    GetComponent<UIText>()->SetText(spanishChosen ? spanish : english);
}
