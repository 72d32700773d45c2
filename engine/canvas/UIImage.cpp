#include "engine/canvas/UIImage.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIImage, UIGraphic) {
    t.Enum("shape", &UIImage::shape, kShapeTypeWords);
    t.Field("cornerRadius", &UIImage::cornerRadius);
    t.Field("points", &UIImage::points);
    t.Field("image", &UIImage::image);
}

void UIImage::SubmitControl(DrawList& list, const ControlDraw& at) {
    AddItem(list, image ? ImageItem(at) : ShapeItem(shape, at), at);
}

DrawItem UIImage::ShapeItem(ShapeType type, const ControlDraw& at) const {
    Vec2 size = at.frame.size, center = at.frame.Center();
    std::vector<Vec2> local = points;
    for (Vec2& p : local) p = Vec2((p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y);
    DrawItem item;
    item.kind = ShapeKind::Polygon;
    item.points = ShapeOutline(type, size / 2, cornerRadius, local);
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
