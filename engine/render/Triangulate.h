#pragma once
#include <vector>

#include "engine/math/Vec.h"

// Triangles of a simple polygon (convex or not, either winding) as index triples into
// `outline`, by ear clipping. Degenerate outlines give fewer triangles, never a hang.
std::vector<int> Triangulate(const std::vector<Vec2>& outline);
// Triangles of a convex outline of `count` points (numbered from `base`), appended to `out`
// zig-zagging from one side to the other: slim slices whose bounding boxes hardly exceed
// them, which a rasteriser that scans each triangle's box fills several times faster than
// a fan's long spokes.
void ConvexStrip(int count, int base, std::vector<int>& out);
