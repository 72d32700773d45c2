#pragma once
#include <vector>

#include "engine/math/Vec.h"

// Triangles of a simple polygon (convex or not, either winding) as index triples into
// `outline`, by ear clipping, appended to `out`. Degenerate outlines give fewer
// triangles, never a hang.
void Triangulate(const std::vector<Vec2>& outline, std::vector<int>& out);
// Triangles of a convex outline (its points numbered from `base`), appended to `out`
// zig-zagging from its highest point down to its lowest: slim slices whose bounding boxes
// hardly exceed them, which a rasteriser that scans each triangle's box fills several
// times faster than a fan's long spokes, and which lie across the rows, so that one that
// scans rows visits each row about twice rather than once for every slice.
void ConvexStrip(const std::vector<Vec2>& outline, int base, std::vector<int>& out);
