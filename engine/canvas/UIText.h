#pragma once
#include <string>

#include "engine/canvas/UIGraphic.h"

enum class TextAlignment { Left, Center, Right };

// A text control: its string in the game's font, `fontSize` canvas pixels high, aligned
// in its rectangle and wrapped at its width. "<br>" in the string breaks the line.
class UIText : public UIGraphic {
public:
    COMPONENT_TYPE(UIText)
    std::string text;
    float fontSize = 32;
    TextAlignment alignment = TextAlignment::Center;

    // Sets the string; a change is traced.
    void SetText(const std::string& value);
    // The string as drawn: "<br>" turned into line breaks.
    static std::string DisplayString(const std::string& value);
    // The same into `out`, reusing its room (drawing, every frame).
    static void DisplayString(const std::string& value, std::string& out);

    void SubmitControl(DrawList& list, const ControlDraw& at) override;
};
