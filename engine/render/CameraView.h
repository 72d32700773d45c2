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

    // WorldToScreen with its sine and cosine worked out once, for the many points of a
    // frame's drawing; the same arithmetic, so the same results.
    struct ScreenMap {
        Vec2 position;
        float cos = 1, sin = 0, pixelsPerUnit = 1;
        Vec2 Apply(Vec2 world) const {
            Vec2 p = world - position;
            Vec2 d = Vec2(p.x * cos - p.y * sin, p.x * sin + p.y * cos) * pixelsPerUnit;
            return {kScreenWidth / 2 + d.x, kScreenHeight / 2 - d.y};
        }
    };

    float PixelsPerUnit() const { return kScreenHeight / (2 * orthographicSize); }
    ScreenMap MapToScreen() const;
    Vec2 WorldToScreen(Vec2 world) const { return MapToScreen().Apply(world); }
    Vec2 ScreenToWorld(Vec2 screen) const;
};
