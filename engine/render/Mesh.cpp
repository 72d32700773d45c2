/*
 * Resets a mesh and derives its bounds, opacity and runs from its geometry.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    low = high = Vec2();
    opaque = true;
    runs.clear();
}

void Mesh::Finish() {
    opaque = true;
    if (vertices.empty()) {
        low = high = Vec2();
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds.
    low = high = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        low = Vec2(std::min(low.x, v.position.x), std::min(low.y, v.position.y));
        high = Vec2(std::max(high.x, v.position.x), std::max(high.y, v.position.y));
        opaque = opaque && v.color.a >= 1;
    }
    runs.clear();
    // Two solid triangles followed by a see-through one give the runs (first 0, count 6) and
    // (first 6, count 3).
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        bool solid = true;
        for (size_t k = i; k < i + 3; ++k)
            solid = solid && vertices[static_cast<size_t>(indices[k])].color.a >= 1;
        if (runs.empty() || runs.back().opaque != solid)
            runs.push_back(MeshRun{static_cast<int>(i), 0, solid});
        runs.back().count += 3;
    }
}
