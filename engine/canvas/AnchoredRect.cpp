/*
 * Computes where controls lie by working down from their canvas. FrameOf climbs to the nearest
 * canvas, then ChildFrame places each object against its parent's frame on the way back. A frame's
 * rectangle stays unrotated and unscaled, while toCanvas gathers the rotation and scale of all
 * levels. Screen points differ from canvas points by the canvas's ScaleFactor, applied last on the
 * way out and first on the way in.
 */
#include "engine/canvas/AnchoredRect.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(AnchoredRect, SceneComponent) {
    t.Field("anchorMin", &AnchoredRect::anchorMin);
    t.Field("anchorMax", &AnchoredRect::anchorMax);
    t.Field("pivot", &AnchoredRect::pivot);
    t.Field("anchoredPosition", &AnchoredRect::anchoredPosition);
    t.Field("sizeDelta", &AnchoredRect::sizeDelta);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

std::array<Vec2, 4> ControlFrame::Corners() const {
    std::array<Vec2, 4> local = {min, Vec2(min.x + size.x, min.y), min + size,
                                 Vec2(min.x, min.y + size.y)};
    for (Vec2& p : local) p = toCanvas.Apply(p);
    return local;
}

// Testing in the frame's own axes keeps this a plain range check even for a rotated control. All
// four edges count as inside.
bool ControlFrame::Contains(Vec2 canvasPoint) const {
    Vec2 p = toCanvas.Inverse().Apply(canvasPoint);
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

ControlFrame ChildFrame(const SceneObject* obj, const ControlFrame& parent) {
    if (const Canvas* canvas = obj->GetComponent<Canvas>()) return canvas->RootFrame();
    const AnchoredRect* r = obj->GetComponent<AnchoredRect>();
    if (!r) return parent;
    // In a 400x200 parent at the origin, centred anchors, a sizeDelta of 100x100 and an
    // anchoredPosition of (10, 0) give lo = hi = (200, 100), the pivot point (210, 100) and min
    // (160, 50). Anchors (0, 0) and (1, 1) with a sizeDelta of (-20, -20) stretch instead: size
    // 380x180 and min (10, 10).
    Vec2 lo = parent.min + Mul(parent.size, r->anchorMin);
    Vec2 hi = parent.min + Mul(parent.size, r->anchorMax);
    ControlFrame f;
    f.size = hi - lo + r->sizeDelta;
    Vec2 pivotPoint = lo + Mul(hi - lo, r->pivot) + r->anchoredPosition;
    f.min = pivotPoint - Mul(f.size, r->pivot);
    // The product below applies from right to left: the pivot moves to the origin, scale and
    // rotation act there, the pivot moves back, and the parent's map comes last.
    Vec3 s = obj->LocalScale();
    // Content rotation is counter-clockwise; on a y-down canvas that is a negative angle.
    f.toCanvas = parent.toCanvas * Affine2::Translate(pivotPoint) *
                 Affine2::Rotate(-obj->LocalRotation().z) * Affine2::Scale({s.x, s.y}) *
                 Affine2::Translate(Vec2() - pivotPoint);
    return f;
}

std::optional<ControlFrame> FrameOf(const SceneObject* obj) {
    if (!obj) return std::nullopt;
    if (const Canvas* canvas = obj->GetComponent<Canvas>()) return canvas->RootFrame();
    auto parent = FrameOf(obj->Parent());
    if (!parent) return std::nullopt;
    return ChildFrame(obj, *parent);
}

std::optional<Vec2> ControlCenter(SceneObject* obj) {
    auto frame = FrameOf(obj);
    if (!frame) return std::nullopt;
    // Not null here: FrameOf succeeds only when a canvas is on the object or above it.
    Canvas* canvas = Canvas::Of(obj);
    return frame->toCanvas.Apply(frame->Center()) * canvas->ScaleFactor();
}

Canvas* AnchoredRect::GetCanvas() const {
    return Canvas::Of(Object());
}

std::array<Vec2, 4> AnchoredRect::GetWorldCorners() const {
    auto f = FrameOf(Object());
    return f ? f->Corners() : std::array<Vec2, 4>{};
}

std::array<Vec2, 4> AnchoredRect::GetScreenCorners() const {
    std::array<Vec2, 4> c = GetWorldCorners();
    float s = GetCanvas() ? GetCanvas()->ScaleFactor() : 1.0f;
    for (Vec2& p : c) p = p * s;
    return c;
}

Vec2 AnchoredRect::ScreenToLocalPoint(Vec2 screen) const {
    auto f = FrameOf(Object());
    if (!f) return screen;
    // With a scale factor of 2, no rotation and the pivot at (210, 100), the screen point (420,
    // 200) becomes (210, 100) and the result is (0, 0).
    Vec2 local = f->toCanvas.Inverse().Apply(screen / GetCanvas()->ScaleFactor());
    return local - (f->min + Mul(f->size, pivot));
}
