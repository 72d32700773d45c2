#pragma once
#include <string>

#include "engine/scene/SceneObject.h"

// One of the two language buttons: its "selection border" child shows whether its
// language is the chosen one, and choosing it stores the language and refreshes the texts.
class LangSelection : public SceneComponent {
public:
    COMPONENT_TYPE(LangSelection)
    std::string langValue = "english";
    Ref<LangSelection> other;

    void OnCreate() override;
    void Select(bool value);
    void Toggle();

private:
    SceneObject* Border();
    void ShowBorder(bool shown);
};
