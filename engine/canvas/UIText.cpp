#include "engine/canvas/UIText.h"

#include "engine/platform/Trace.h"
#include "engine/render/NamedValues.h"
#include "engine/scene/SceneObject.h"

namespace {
// Which fraction of the text's width sits on the rectangle's point of the same fraction.
const std::pair<const char*, float> kAlignments[] = {{"left", 0}, {"center", 0.5f}, {"right", 1}};
}  // namespace

REGISTER_COMPONENT(UIText, UIGraphic) {
    t.Field("text", &UIText::text);
    t.Field("fontSize", &UIText::fontSize);
    t.Choice("alignment", &UIText::alignment, NamesOf(kAlignments));
    t.Method("SetText", &UIText::SetText);
}

namespace {
bool AnchorOf(const std::string& alignment, float& out) {
    return FindNamed(kAlignments, alignment, out);
}
}  // namespace

void UIText::OnCreate() {
    float x;
    if (!AnchorOf(alignment, x))
        Log("UIText on \"" + Object()->name + "\": alignment: \"" + alignment +
            "\" is not one of left, center, right");
}

void UIText::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    TraceLine("text").Str("obj", Object()->name).Str("value", value);
}

std::string UIText::DisplayString(const std::string& value) {
    static const std::string kBreak = "<br>";
    std::string out;
    for (size_t i = 0; i < value.size();) {
        if (value.compare(i, kBreak.size(), kBreak) == 0) {
            out += '\n';
            i += kBreak.size();
        } else {
            out += value[i++];
        }
    }
    return out;
}

void UIText::SubmitControl(DrawList& list, const ControlDraw& at) {
    float anchorX;
    if (!AnchorOf(alignment, anchorX) || text.empty()) return;
    const ControlFrame& f = at.frame;
    float scale = at.toScreen.UniformScale();
    DrawItem item;
    item.kind = ShapeKind::Text;
    item.text = DisplayString(text);
    item.center = at.toScreen.Apply({f.min.x + f.size.x * anchorX, f.min.y + f.size.y / 2});
    item.textAnchorX = anchorX;
    item.fontSize = fontSize * scale;
    item.wrapWidth = f.size.x * scale;
    item.color = color;
    AddItem(list, std::move(item), at);
}
