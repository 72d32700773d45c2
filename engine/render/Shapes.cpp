/*
 * Makes the outlines that shapes are filled from, as points around a closed loop whose last point
 * is not a repeat of the first. `ShapeOutline` picks the maker for a type. The rectangle, ellipse
 * and rounded rectangle run counter-clockwise with y up for positive sizes, while a polygon keeps
 * whatever order its points have.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kCornerSegments = 8;

std::vector<Vec2> RoundedRect(Vec2 half, float radius) {
    // No corner may pass the middle of the shorter side: half (1, 0.5) with radius 5 gives 0.5.
    // Both halves must be at least 0 for the clamp's range to be valid.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    std::vector<Vec2> out;
    // In the order of the quarter turns below, from the upper right, so that each arc faces away
    // from the middle.
    const Vec2 centers[4] = {{half.x - r, half.y - r},
                             {-half.x + r, half.y - r},
                             {-half.x + r, -half.y + r},
                             {half.x - r, -half.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSegments; ++i) {
            // Corner 1 at step 4 is (1 + 0.5) * 90 = 135 degrees, the middle of the upper left
            // arc. Both ends are included, giving nine points a corner.
            float a =
                (static_cast<float>(corner) + static_cast<float>(i) / kCornerSegments) * kPi / 2;
            out.push_back(centers[corner] + Vec2(std::cos(a), std::sin(a)) * r);
        }
    }
    return out;
}
}  // namespace

const std::pair<const char*, ShapeType> kShapeTypeWords[4] = {
    {"rect", ShapeType::Rect},
    {"ellipse", ShapeType::Ellipse},
    {"roundedRect", ShapeType::RoundedRect},
    {"polygon", ShapeType::Polygon}};

std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, int segments) {
    std::vector<Vec2> out;
    EllipseOutline(center, radii, rotationDegrees, out, segments);
    return out;
}

void EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, std::vector<Vec2>& out,
                    int segments) {
    out.resize(static_cast<size_t>(segments));
    float rot = rotationDegrees * kPi / 180, c = std::cos(rot), s = std::sin(rot);
    for (int i = 0; i < segments; ++i) {
        // Divided by `segments`, not one less, so the loop stops short of its start: four segments
        // give 0, 90, 180 and 270 degrees.
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // Scaled before it is turned, so the radii lie along the ellipse's own axes.
        Vec2 p(std::cos(a) * radii.x, std::sin(a) * radii.y);
        out[static_cast<size_t>(i)] = center + Vec2(p.x * c - p.y * s, p.x * s + p.y * c);
    }
}

std::vector<Vec2> ShapeOutline(ShapeType type, Vec2 half, float cornerRadius,
                               const std::vector<Vec2>& points) {
    switch (type) {
        case ShapeType::Rect:
            return {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
        case ShapeType::Ellipse:
            return EllipseOutline({}, half, 0);
        case ShapeType::RoundedRect:
            return RoundedRect(half, cornerRadius);
        case ShapeType::Polygon:
            return points;
    }
    return {};
}
