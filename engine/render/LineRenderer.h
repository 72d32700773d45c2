#pragma once
#include <vector>

#include "engine/foundation/SmallBlocks.h"
#include "engine/render/Drawable.h"

// A polyline of constant width; its points are world points or local to the object.
class LineRenderer : public Drawable {
public:
    COMPONENT_TYPE(LineRenderer)
    // From the small blocks: a line spawned with its object copies them without a heap trip.
    BlockVector<Vec3> points;
    bool useWorldSpace = true;
    float width = 0.05f;
    Color color;

    int PositionCount() const { return static_cast<int>(points.size()); }
    // Grows the line when `index` is past its end.
    void SetPosition(int index, Vec3 p);
    void SetPositions(const std::vector<Vec3>& ps) { points.assign(ps.begin(), ps.end()); }
    void Submit(DrawList& list) override;
};
