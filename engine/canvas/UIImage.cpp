/*
 * Draws a control as a picture when its asset is loaded, as a polygon outline under a mask or at
 * zero alpha, and otherwise as a mesh. Outline and template are kept around the rectangle's centre
 * in canvas pixels and remade when the size or a shape setting changes. Colour and the screen map
 * are applied at each submit, so moving or fading needs no remake.
 */
#include "engine/canvas/UIImage.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIImage, UIGraphic) {
    t.Enum("shape", &UIImage::shape, kShapeTypeWords);
    t.Field("cornerRadius", &UIImage::cornerRadius);
    t.Field("points", &UIImage::points);
    t.Field("image", &UIImage::image);
    t.Field("outlineWidth", &UIImage::outlineWidth);
    t.Field("outlineColor", &UIImage::outlineColor);
}

void UIImage::SubmitControl(DrawList& list, const ControlDraw& at) {
    if (image) {
        AddItem(list, at, [&](DrawItem& item) { FillImage(item, at); });
        return;
    }
    Remake(at.frame.size);
    // A mask's shape goes as its outline, which is what masks cut with; so does a control
    // that is see-through (a blocker of presses), which the renderer then skips.
    if (at.mask || color.a <= 0)
        AddItem(list, at, [&](DrawItem& item) { FillOutline(item, at); });
    else
        AddItem(list, at, [&](DrawItem& item) { FillMesh(item, at); });
}

bool UIImage::StillMade(Vec2 size) const {
    // Without the flag, a first request equal to a default _made would match before anything had
    // been built.
    return _madeOnce && _made.Matches(shape, size, cornerRadius, points, outlineWidth);
}

void UIImage::Remake(Vec2 size) {
    if (StillMade(size)) return;
    _made = ShapeSource{shape, size, cornerRadius, points, outlineWidth};
    _madeOnce = true;
    std::vector<Vec2> local = points;
    // Fractions become offsets from the centre: in a 200 by 100 rectangle, (1, 0) becomes (100,
    // -50).
    for (Vec2& p : local) p = Vec2((p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y);
    _outline = ShapeOutline(shape, size / 2, cornerRadius, local);
    _template = BuildShapeTemplate(_outline, shape != ShapeType::Polygon, outlineWidth);
}

void UIImage::FillMesh(DrawItem& item, const ControlDraw& at) {
    // The frame fades with the control.
    Color line = outlineColor;
    line.a *= color.a;
    _mesh.Clear();
    AppendShape(_mesh, _template, at.toScreen * Affine2::Translate(at.frame.Center()),
                ShapeStyle{color, {0, 0, 0, 0}, outlineWidth, line});
    _mesh.Finish();
    item.kind = ShapeKind::Mesh;
    // The item holds a pointer, so this component and its _mesh must stay as they are until the
    // list has been drawn.
    item.mesh = &_mesh;
}

void UIImage::FillOutline(DrawItem& item, const ControlDraw& at) const {
    Vec2 center = at.frame.Center();
    item.kind = ShapeKind::Polygon;
    item.points.resize(_outline.size());
    for (size_t i = 0; i < _outline.size(); ++i)
        item.points[i] = at.toScreen.Apply(center + _outline[i]);
    item.color = color;
}

void UIImage::FillImage(DrawItem& item, const ControlDraw& at) const {
    item.kind = ShapeKind::Image;
    item.image = image.name;
    item.center = at.toScreen.Apply(at.frame.Center());
    // Radii are half sizes in screen pixels: 200 by 100 at scale 1.5 gives 150 and 75.
    item.radii = at.frame.size * (at.toScreen.UniformScale() / 2);
    item.rotation = at.toScreen.AngleDegrees();
    item.color = color;
}
