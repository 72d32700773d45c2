/*
 * Keeps two caches between frames and submits the result as one mesh item. The template depends on
 * the shape's own fields, the mesh on the template, the object's transform and the colours, so a
 * moving object only has its vertices placed again. `_fresh` links the two: it is cleared when the
 * template is remade and set once the mesh has caught up.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ShapeRenderer, Drawable) {
    t.Enum("shape", &ShapeRenderer::shape, kShapeTypeWords);
    t.Field("size", &ShapeRenderer::size);
    t.Field("cornerRadius", &ShapeRenderer::cornerRadius);
    t.Field("points", &ShapeRenderer::points);
    t.Field("color", &ShapeRenderer::color);
    t.Field("shadeColor", &ShapeRenderer::shadeColor);
    t.Field("outlineWidth", &ShapeRenderer::outlineWidth);
    t.Field("outlineColor", &ShapeRenderer::outlineColor);
}

bool ShapeRenderer::StillBuilt() const {
    // `_fresh` keeps a component that has built nothing yet from matching a default `ShapeSource`.
    return _fresh && _built.Matches(shape, size, cornerRadius, points, outlineWidth);
}

void ShapeRenderer::Submit(DrawList& list) {
    ShapeType type = shape;
    if (!StillBuilt()) {
        // An ellipse goes round `ShapeOutline` so that its segments follow its size: 0.5 across
        // gives a radius of 0.25 and 16 segments, instead of the default 48.
        Vec2 half = size / 2;
        std::vector<Vec2> outline =
            type == ShapeType::Ellipse
                ? EllipseOutline({}, half, 0, EllipseSegments(std::max(half.x, half.y)))
                : ShapeOutline(type, half, cornerRadius, points);
        _template = BuildShapeTemplate(outline, type != ShapeType::Polygon, outlineWidth);
        _built = ShapeSource{shape, size, cornerRadius, points, outlineWidth};
        _fresh = false;
    }
    // The object's transform as a plane map: where its origin and unit axes land.
    SceneObject* o = Object();
    // Subtracting the origin leaves pure directions: if (0,0) lands on (3,2) and (1,0) on (5,2), x
    // is (2,0).
    Vec2 origin = o->TransformPoint({0, 0, 0}).XY();
    Vec2 x = o->TransformPoint({1, 0, 0}).XY() - origin;
    Vec2 y = o->TransformPoint({0, 1, 0}).XY() - origin;
    Affine2 placed{x.x, x.y, y.x, y.y, origin.x, origin.y};
    ShapeStyle painted{color, shadeColor, outlineWidth, outlineColor};
    if (!_fresh || !SameAffine(placed, _placed) || !(painted == _painted)) {
        _mesh.Clear();
        AppendShape(_mesh, _template, placed, painted);
        _mesh.Finish();
        _placed = placed;
        _painted = painted;
        _fresh = true;
    }
    DrawItem& item = list.Add();
    item.kind = ShapeKind::Mesh;
    // The item points at this component's mesh, so the component must outlive the list's drawing
    // and not submit again before it.
    item.mesh = &_mesh;
    item.order = sortingOrder;
}
