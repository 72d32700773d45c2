#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

// The flat shapes renderers and controls are made of, as outlines around their centre.
enum class ShapeType { Rect, Ellipse, RoundedRect, Polygon };

// The shape words content uses: "rect", "ellipse", "roundedRect", "polygon".
extern const std::pair<const char*, ShapeType> kShapeTypeWords[4];

// Outline of a shape of the given half size. Polygon returns `points` as they are.
std::vector<Vec2> ShapeOutline(ShapeType type, Vec2 halfSize, float cornerRadius,
                               const std::vector<Vec2>& points);
std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, int segments = 48);
