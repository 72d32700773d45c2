#include "game/ui/TolvikLocalization.h"

#include "engine/canvas/UIText.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(TolvikLocalization, SceneComponent) {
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
    auto* text = GetComponent<UIText>();
    if (!text) {
        Log("TolvikLocalization on \"" + Object()->name + "\": the object has no UIText");
        return;
    }
    bool spanishChosen = Prefs::Get().GetString("language") == "spanish";
    text->SetText(spanishChosen ? spanish : english);
}
