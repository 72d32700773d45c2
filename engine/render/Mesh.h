#pragma once
#include <vector>

#include "engine/math/Vec.h"

// Triangles with a colour per vertex: outlined and shaded shapes, drawn in one geometry
// call per mesh. World units for world items, logical pixels for screen items.
struct MeshVertex {
    Vec2 position;
    Color color;
};

// Consecutive indices whose triangles are all opaque, or all not.
struct MeshRun {
    int first = 0;
    int count = 0;
    bool opaque = true;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    Vec2 low, high;             // the vertices' bounds, for skipping what is off screen
    bool opaque = true;         // every vertex opaque: no blending needed
    std::vector<MeshRun> runs;  // in drawing order, covering every index

    void Clear();
    // Recomputes `low`, `high`, `opaque` and `runs` from the vertices.
    void Finish();
};
