#include "engine/render/ShapeRenderer.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ShapeRenderer, Drawable) {
    t.Choice("shape", &ShapeRenderer::shape, ShapeTypeNames());
    t.Field("size", &ShapeRenderer::size);
    t.Field("cornerRadius", &ShapeRenderer::cornerRadius);
    t.Field("points", &ShapeRenderer::points);
    t.Field("color", &ShapeRenderer::color);
}

void ShapeRenderer::OnCreate() {
    ShapeType type;
    if (!ParseShapeType(shape, type))
        Log(ShapeTypeError("ShapeRenderer on \"" + Object()->name + "\"", shape));
}

void ShapeRenderer::Submit(DrawList& list) {
    ShapeType type;
    if (!ParseShapeType(shape, type)) return;
    DrawItem item;
    item.kind = ShapeKind::Polygon;
    item.points = ShapeOutline(type, size / 2, cornerRadius, points);
    for (Vec2& p : item.points) p = Object()->TransformPoint(p).XY();
    item.color = color;
    item.order = sortingOrder;
    list.Add(std::move(item));
}
