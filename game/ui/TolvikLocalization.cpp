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

namespace {
void ReplaceBreaks(std::string& s) {
    static const std::string kBreak = "<br>";
    for (size_t at = s.find(kBreak); at != std::string::npos; at = s.find(kBreak, at + 1))
        s.replace(at, kBreak.size(), "\n");
}
}  // namespace

void TolvikLocalization::OnCreate() {
    ReplaceBreaks(spanish);
    ReplaceBreaks(english);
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
