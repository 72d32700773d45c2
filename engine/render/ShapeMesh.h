#pragma once
#include <vector>

#include "engine/math/Affine2.h"
#include "engine/render/Mesh.h"

// How a shape is painted: a fill that runs into `shade` towards its bottom (up-down after
// the shape is placed, so an underside stays dark whichever way its bone turns), and an
// outline of `outlineWidth` drawn outside the shape with rounded joins.
struct ShapeStyle {
    Color fill;
    Color shade{0, 0, 0, 0};  // transparent: a flat fill
    float outlineWidth = 0;   // in the shape's own units; 0: none
    Color outlineColor{0, 0, 0, 1};

    bool Shaded() const { return shade.a > 0; }
    bool operator==(const ShapeStyle&) const = default;
};

// A shape's triangles in its own space, built once: the outline's ring first, then the
// fill, so that one call draws the line under the fill.
struct ShapeTemplate {
    std::vector<Vec2> points;
    std::vector<int> indices;
    int ringPoints = 0;  // the first points belong to the outline's ring
};

// `convex` outlines are fanned; others are ear-clipped. The ring has a rounded join at
// every corner sharper than a smooth curve's.
ShapeTemplate BuildShapeTemplate(const std::vector<Vec2>& outline, bool convex, float outlineWidth);
// Appends the template placed by `m`, in the style's colours.
void AppendShape(Mesh& mesh, const ShapeTemplate& t, const Affine2& m, const ShapeStyle& style);
// Rewrites the vertices of a template appended earlier at `out` (a moved bone or object).
void WriteShape(MeshVertex* out, const ShapeTemplate& t, const Affine2& m, const ShapeStyle& style);
// How many segments an ellipse of this largest radius needs to look round on screen.
int EllipseSegments(float largestRadius);
bool SameAffine(const Affine2& x, const Affine2& y);
