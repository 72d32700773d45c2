#pragma once
#include <functional>

#include "engine/canvas/AnchoredRect.h"
#include "engine/foundation/Entity.h"
#include "engine/render/Drawable.h"

class Input;
class UIButton;
class UIGraphic;
class UIMask;

// The root of a tree of on-screen controls. Its controls are laid out in canvas pixels
// at `referenceResolution`, scaled to the logical screen, and drawn over the world in
// hierarchy order (children over parents); canvases stack by `sortingOrder`. The
// canvases also turn pointer presses into button presses and clicks.
class Canvas : public Drawable {
public:
    COMPONENT_TYPE(Canvas)
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0 scales with the screen's width, 1 with its height

    // Canvas pixels to screen pixels.
    float ScaleFactor() const;
    float ScaleX() const { return ScaleFactor(); }
    ControlFrame RootFrame() const;
    // The canvas an object is on (its own or its nearest ancestor's), or null.
    static Canvas* Of(const SceneObject* obj);

    // Whether a screen point is over an active raycast-target control of any canvas.
    static bool IsPointOverControl(Vec2 screen);
    static bool IsPointerOverControl();
    // The topmost active raycast-target control under a screen point, or null.
    static UIGraphic* ControlAt(Vec2 screen);

    void OnCreate() override;
    void Update() override;
    void Submit(DrawList& list) override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

    // Visits the active graphics of this canvas in drawing order with their frames and the
    // mask each one is under (null for none).
    void ForEachGraphic(
        const std::function<void(UIGraphic*, const ControlFrame&, const UIMask*)>& f) const;

private:
    void DispatchPointer(const Input& in);
    Ref<UIButton> _pressed;
};
