#include "game/ui/LangSelection.h"

#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "game/ui/TolvikLocalization.h"

REGISTER_COMPONENT(LangSelection, SceneComponent) {
    t.Field("langValue", &LangSelection::langValue);
    t.Field("other", &LangSelection::other);
    t.Method("Select", &LangSelection::Select);
    t.Method("Toggle", &LangSelection::Toggle);
}

void LangSelection::OnCreate() {
    Prefs& prefs = Prefs::Get();
    if (!prefs.HasKey("language")) prefs.SetString("language", "spanish");
    ShowBorder(prefs.GetString("language") == langValue);
}

void LangSelection::Select(bool value) {
    if (other)
        other->ShowBorder(!value);
    else
        Log("LangSelection on \"" + Object()->name + "\": other: not set");
    ShowBorder(value);
    if (value) {
        Prefs::Get().SetString("language", langValue);
        Prefs::Get().Save();
    }
    for (TolvikLocalization* text : Engine::Get().FindObjectsOfType<TolvikLocalization>())
        text->UpdateLanguage();
}

void LangSelection::Toggle() {
    SceneObject* border = Border();
    Select(!(border && border->ActiveSelf()));
}

SceneObject* LangSelection::Border() {
    SceneObject* border = Object()->FindChild("selection border");
    if (!border)
        Log("LangSelection on \"" + Object()->name + "\": no child named \"selection border\"");
    return border;
}

void LangSelection::ShowBorder(bool shown) {
    if (SceneObject* border = Border()) border->SetActive(shown);
}
