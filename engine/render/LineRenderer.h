#pragma once
#include <vector>

#include "engine/render/Drawable.h"

// A polyline of constant width; its points are world points or local to the object.
class LineRenderer : public Drawable {
public:
    COMPONENT_TYPE(LineRenderer)
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float width = 0.05f;
    Color color;

    int PositionCount() const { return static_cast<int>(points.size()); }
    // Grows the line when `index` is past its end.
    void SetPosition(int index, Vec3 p);
    void SetPositions(const std::vector<Vec3>& ps) { points = ps; }
    void Submit(DrawList& list) override;
};
