#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"

// The flat shapes renderers and controls are made of, as outlines around their centre.
enum class ShapeType { Rect, Ellipse, RoundedRect, Polygon };

// "rect", "ellipse", "roundedRect" or "polygon".
bool ParseShapeType(const std::string& name, ShapeType& out);
// The shape words content may use.
std::vector<std::string> ShapeTypeNames();
// The error text for a bad shape name of `owner`'s field `shape`.
std::string ShapeTypeError(const std::string& owner, const std::string& name);

// Outline of a shape of the given half size. Polygon returns `points` as they are.
std::vector<Vec2> ShapeOutline(ShapeType type, Vec2 halfSize, float cornerRadius,
                               const std::vector<Vec2>& points);
std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float rotationDegrees, int segments = 48);
