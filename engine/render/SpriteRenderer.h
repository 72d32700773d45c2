#pragma once
#include "engine/content/AssetRef.h"
#include "engine/render/Drawable.h"
#include "engine/render/ImageAsset.h"

// A picture centred on its object, `size` world units large before the object's scale.
class SpriteRenderer : public Drawable {
public:
    COMPONENT_TYPE(SpriteRenderer)
    AssetRef<ImageAsset> image;
    Color color;  // tint
    Vec2 size{1, 1};
    bool flipX = false;

    void Submit(DrawList& list) override;
};
