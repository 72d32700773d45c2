#pragma once
#include <array>
#include <optional>

#include "engine/math/Affine2.h"
#include "engine/scene/SceneComponent.h"

class Canvas;

// Where a control sits: a rectangle of canvas pixels (origin top left, y down) placed
// against its parent's rectangle. Anchors are fractions of the parent's rectangle,
// (0, 0) its top-left corner and (1, 1) its bottom-right; the pivot is the fraction of
// this rectangle that `anchoredPosition` places, relative to the anchors, and about which
// the object's scale and z rotation apply.
class AnchoredRect : public SceneComponent {
public:
    COMPONENT_TYPE(AnchoredRect)
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Corners in canvas pixels: top left, top right, bottom right, bottom left.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The same corners in logical screen pixels.
    std::array<Vec2, 4> GetScreenCorners() const;
    // A screen point relative to this rectangle's pivot, in its own (unrotated, unscaled)
    // pixels: the anchored position that puts a centre-anchored child there.
    Vec2 ScreenToLocalPoint(Vec2 screen) const;
    Canvas* GetCanvas() const;
};

// A control's rectangle in its own frame, and the map from that frame to canvas pixels.
struct ControlFrame {
    Vec2 min, size;
    Affine2 toCanvas;
    Vec2 Center() const { return min + size / 2; }
    bool Contains(Vec2 canvasPoint) const;
    std::array<Vec2, 4> Corners() const;
};

// The frame of a child of `parent`: placed by its AnchoredRect, or sharing the parent's
// frame when it has none.
ControlFrame ChildFrame(const SceneObject* obj, const ControlFrame& parent);
// The frame of an object under a canvas; nullopt when no canvas is above it.
std::optional<ControlFrame> FrameOf(const SceneObject* obj);
// The screen centre of an on-screen control, for input scripts; nullopt for objects
// that are not under a canvas.
std::optional<Vec2> ControlCenter(SceneObject* obj);
