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
    if (image)
        AddItem(list, ImageItem(at), at);
    else if (outlineWidth > 0 && !at.mask)
        AddItem(list, OutlinedItem(at), at);
    else
        AddItem(list, ShapeItem(shape, at), at);
}

std::vector<Vec2> UIImage::LocalOutline(ShapeType type, Vec2 size) const {
    std::vector<Vec2> local = points;
    for (Vec2& p : local) p = Vec2((p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y);
    return ShapeOutline(type, size / 2, cornerRadius, local);
}

DrawItem UIImage::OutlinedItem(const ControlDraw& at) {
    Vec2 size = at.frame.size;
    if (_template.points.empty() || !(size == _templateSize) || outlineWidth != _templateWidth) {
        _template = BuildShapeTemplate(LocalOutline(shape, size), shape != ShapeType::Polygon,
                                       outlineWidth);
        _templateSize = size;
        _templateWidth = outlineWidth;
    }
    // The frame fades with the control.
    Color line = outlineColor;
    line.a *= color.a;
    _mesh.Clear();
    AppendShape(_mesh, _template, at.toScreen * Affine2::Translate(at.frame.Center()),
                ShapeStyle{color, {0, 0, 0, 0}, outlineWidth, line});
    _mesh.Finish();
    DrawItem item;
    item.kind = ShapeKind::Mesh;
    item.mesh = &_mesh;
    return item;
}

DrawItem UIImage::ShapeItem(ShapeType type, const ControlDraw& at) const {
    Vec2 center = at.frame.Center();
    DrawItem item;
    item.kind = ShapeKind::Polygon;
    item.points = LocalOutline(type, at.frame.size);
    for (Vec2& p : item.points) p = at.toScreen.Apply(center + p);
    item.color = color;
    return item;
}

DrawItem UIImage::ImageItem(const ControlDraw& at) const {
    DrawItem item;
    item.kind = ShapeKind::Image;
    item.image = image.name;
    item.center = at.toScreen.Apply(at.frame.Center());
    item.radii = at.frame.size * (at.toScreen.UniformScale() / 2);
    item.rotation = at.toScreen.AngleDegrees();
    item.color = color;
    return item;
}
