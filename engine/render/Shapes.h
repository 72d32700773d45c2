#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

// The flat shapes renderers and controls are made of, as outlines around their centre.
enum class ShapeType { Rect, Ellipse, RoundedRect, Polygon };

// The shape words content uses: "rect", "ellipse", "roundedRect", "polygon".
extern const std::pair<const char*, ShapeType> kShapeTypeWords[4];

// What a drawable's cached outline and triangles were made from: any change remakes them.
struct ShapeSource {
    ShapeType shape = ShapeType::Rect;
    Vec2 size;
    float cornerRadius = 0;
    std::vector<Vec2> points;
    float outlineWidth = 0;

    // Compared field by field, so that checking each frame copies nothing.
    bool Matches(ShapeType s, Vec2 sz, float corner, const std::vector<Vec2>& pts,
                 float width) const {
        return shape == s && size == sz && cornerRadius == corner && points == pts &&
               outlineWidth == width;
    }
};

// Outline of a shape of the given half size. Polygon returns `points` as they are.
std::vector<Vec2> ShapeOutline(ShapeType type, Vec2 halfSize, float cornerRadius,
                               const std::vector<Vec2>& points);
std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, int segments = 48);
// The same outline into `out`, reusing its room (drawing, every frame).
void EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, std::vector<Vec2>& out,
                    int segments = 48);
