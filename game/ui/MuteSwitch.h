#pragma once
#include <string>

#include "engine/scene/SceneComponent.h"

class UIText;

// The pause menus' sound switch: music and effects on or off, kept in the settings. Its
// label says the state in the chosen language.
class MuteSwitch : public SceneComponent {
public:
    COMPONENT_TYPE(MuteSwitch)
    Ref<UIText> label;
    std::string englishOn = "Sound: on";
    std::string englishOff = "Sound: off";
    std::string spanishOn = "Sonido: sí";
    std::string spanishOff = "Sonido: no";

    void Start() override;
    // Bound to the switch's button.
    void Toggle();

private:
    void ShowState();
};
