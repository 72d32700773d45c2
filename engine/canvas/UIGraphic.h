#pragma once
#include "engine/canvas/AnchoredRect.h"
#include "engine/render/DrawList.h"

class UIMask;

// Where a control draws this frame: its frame, the map from that frame to screen
// pixels, the canvas's order and the mask it is under, if any.
struct ControlDraw {
    ControlFrame frame;
    Affine2 toScreen;
    int order = 0;
    const UIMask* mask = nullptr;
};

// A visible control (an image, a text). A raycast target takes pointer presses and
// counts for the pointer-over-control query, even when fully transparent.
class UIGraphic : public SceneComponent {
public:
    COMPONENT_TYPE(UIGraphic)
    Color color;
    bool raycastTarget = true;

    virtual void SubmitControl(DrawList& list, const ControlDraw& at) = 0;

protected:
    // What the graphic is to the mask it sits under: plain graphics make up the mask's
    // shape; an inverted one is drawn outside it.
    virtual MaskRole RoleUnderMask() const { return MaskRole::Hole; }
    // Adds an item that `fill` fills in place, as drawn at `at`: masked, and for a mask's
    // shape also shown when the mask says so.
    template <class Fill>
    void AddItem(DrawList& list, const ControlDraw& at, Fill&& fill) const {
        fill(list.Add());
        PlaceLast(list, at);
    }

private:
    void PlaceLast(DrawList& list, const ControlDraw& at) const;
};
