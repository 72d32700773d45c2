/*
 * Converts between world and screen points; the two directions turn by opposite angles and both
 * flip y.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 p, float degrees) {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

CameraView::ScreenMap CameraView::MapToScreen() const {
    float r = -rotation * kDegToRad;
    return ScreenMap{position, std::cos(r), std::sin(r), PixelsPerUnit()};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
    // With the default size, (1280, 0) lies (640, 360) from the centre; at 64.29 pixels per unit
    // that is (9.96, 5.6) units.
    Vec2 d(screen.x - kScreenWidth / 2, kScreenHeight / 2 - screen.y);
    return position + Rotate(d / PixelsPerUnit(), rotation);
}
