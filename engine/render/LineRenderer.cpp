/*
 * Edits a line's points and turns them into one draw item per submission.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(LineRenderer, Drawable) {
    t.Field("points", &LineRenderer::points);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("width", &LineRenderer::width);
    t.Field("color", &LineRenderer::color);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    // A negative index would become a huge size in the cast below.
    if (index < 0) return;
    auto i = static_cast<size_t>(index);
    // Setting index 4 on a two-point line makes five points, with 2 and 3 left at their default.
    if (i >= points.size()) points.resize(i + 1);
    points[i] = p;
}

void LineRenderer::Submit(DrawList& list) {
    if (points.size() < 2) return;
    DrawItem& item = list.Add();
    item.kind = ShapeKind::Line;
    for (Vec3 p : points)
        item.points.push_back(useWorldSpace ? p.XY() : Object()->TransformPoint(p).XY());
    item.width = width;
    item.color = color;
    item.order = sortingOrder;
}
