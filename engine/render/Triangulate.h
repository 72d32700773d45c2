#pragma once
#include <vector>

#include "engine/math/Vec.h"

// Triangles of a simple polygon (convex or not, either winding) as index triples into
// `outline`, by ear clipping. Degenerate outlines give fewer triangles, never a hang.
std::vector<int> Triangulate(const std::vector<Vec2>& outline);
