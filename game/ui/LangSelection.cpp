/*
 * Keeps a pair of language buttons, the stored "language" and the texts on screen in step.
 * OnCreate shows the border of the button whose langValue is stored; Select sets both borders,
 * stores its language when chosen and refreshes the texts.
 */
#include "game/ui/LangSelection.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/ui/TolvikLocalization.h"

namespace {
constexpr const char* kBorder = "selection border";

void CheckBorder(LangSelection& s, const ContentReport& report) {
    if (!s.Object()->FindChild(kBorder))
        report("", std::string("the object has no child named \"") + kBorder + "\"");
}
}  // namespace

REGISTER_COMPONENT(LangSelection, SceneComponent) {
    t.Field("langValue", &LangSelection::langValue);
    t.Field("other", &LangSelection::other).Required();
    t.Check(&CheckBorder);
    t.Method("Select", &LangSelection::Select);
    t.Method("Toggle", &LangSelection::Toggle);
}

void LangSelection::OnCreate() {
    Prefs& prefs = Prefs::Get();
    // Whichever button is created first stores the default, so the read below finds a language.
    if (!prefs.HasKey("language")) prefs.SetString("language", "spanish");
    ShowBorder(prefs.GetString("language") == langValue);
}

void LangSelection::Select(bool value) {
    // Calls ShowBorder and not Select, since two buttons selecting each other would recurse
    // without end.
    other->ShowBorder(!value);
    ShowBorder(value);
    if (value) {
        Prefs::Get().SetString("language", langValue);
        Prefs::Get().Save();
    }
    // Comes after the store, because UpdateLanguage reads the preference.
    for (TolvikLocalization* text : Engine::Get().FindObjectsOfType<TolvikLocalization>())
        text->UpdateLanguage();
}

void LangSelection::Toggle() {
    SceneObject* border = Border();
    Select(!border->ActiveSelf());
}

SceneObject* LangSelection::Border() {
    return Object()->FindChild(kBorder);
}

void LangSelection::ShowBorder(bool shown) {
    Border()->SetActive(shown);
}
