/*
 * Submits one image item from the object's current transform each time it is asked, and nothing
 * while no image is set.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SpriteRenderer, Drawable) {
    t.Field("image", &SpriteRenderer::image);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
    t.Field("flipX", &SpriteRenderer::flipX);
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!image) return;
    Vec2 scale = Object()->LossyScale();
    DrawItem& item = list.Add();
    item.kind = ShapeKind::Image;
    item.image = image.name;
    item.center = Object()->Position().XY();
    // Half sizes, as the item is placed by its centre: size (2, 1) at scale 3 gives (3, 1.5).
    item.radii = Vec2(size.x * scale.x, size.y * scale.y) / 2;
    item.rotation = Object()->RotationZ();
    item.color = color;
    item.flipX = flipX;
    item.order = sortingOrder;
}
