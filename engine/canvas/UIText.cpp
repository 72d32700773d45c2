/*
 * Submits a string as one text item, with position, font size and wrap width taken from canvas
 * pixels to screen pixels. Empty text adds no item. The stored string keeps its "<br>" marks,
 * which are turned into line breaks at each submit.
 */
#include "engine/canvas/UIText.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

namespace {
const std::pair<const char*, TextAlignment> kAlignments[] = {{"left", TextAlignment::Left},
                                                             {"center", TextAlignment::Center},
                                                             {"right", TextAlignment::Right}};

// Which fraction of the text's width sits on the rectangle's point of the same fraction.
float AnchorOf(TextAlignment a) {
    return a == TextAlignment::Left ? 0 : a == TextAlignment::Right ? 1 : 0.5f;
}
}  // namespace

REGISTER_COMPONENT(UIText, UIGraphic) {
    t.Field("text", &UIText::text);
    t.Field("fontSize", &UIText::fontSize);
    t.Enum("alignment", &UIText::alignment, kAlignments);
    t.Method("SetText", &UIText::SetText);
}

void UIText::SetText(const std::string& value) {
    // Setting the same text again leaves no trace line.
    if (value == text) return;
    text = value;
    TraceLine("text").Str("obj", Object()->name).Str("value", value);
}

std::string UIText::DisplayString(const std::string& value) {
    std::string out;
    DisplayString(value, out);
    return out;
}

void UIText::DisplayString(const std::string& value, std::string& out) {
    static const std::string kBreak = "<br>";
    out.clear();
    for (size_t i = 0; i < value.size();) {
        // The match is exact, so "<BR>" stays as text; near the end compare sees a shorter piece,
        // which cannot match.
        if (value.compare(i, kBreak.size(), kBreak) == 0) {
            out += '\n';
            i += kBreak.size();
        } else {
            out += value[i++];
        }
    }
}

void UIText::SubmitControl(DrawList& list, const ControlDraw& at) {
    if (text.empty()) return;
    float anchorX = AnchorOf(alignment);
    const ControlFrame& f = at.frame;
    float scale = at.toScreen.UniformScale();
    AddItem(list, at, [&](DrawItem& item) {
        item.kind = ShapeKind::Text;
        DisplayString(text, item.text);
        // With x from 100 and width 200, left alignment puts the point at 100, center at 200 and
        // right at 300; textAnchorX gives the same fraction of the text's own width.
        item.center = at.toScreen.Apply({f.min.x + f.size.x * anchorX, f.min.y + f.size.y / 2});
        item.textAnchorX = anchorX;
        item.fontSize = fontSize * scale;
        item.wrapWidth = f.size.x * scale;
        item.radii = f.size * (scale / 2);
        item.color = color;
    });
}
