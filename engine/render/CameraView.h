#pragma once
#include "engine/math/Vec.h"

// The logical screen every frame is drawn at (16:9); a window letterboxes it.
inline constexpr float kScreenWidth = 1280;
inline constexpr float kScreenHeight = 720;

// An orthographic view: where it looks, its z rotation and half its height in world
// units. Screen points are logical pixels with the origin top left, y down.
struct CameraView {
    Vec2 position;
    float rotation = 0;  // degrees
    float orthographicSize = 5.6f;

    float PixelsPerUnit() const { return kScreenHeight / (2 * orthographicSize); }
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
};
