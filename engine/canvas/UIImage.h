#pragma once
#include <string>
#include <vector>

#include "engine/canvas/UIGraphic.h"
#include "engine/content/AssetRef.h"
#include "engine/render/ImageAsset.h"
#include "engine/render/Shapes.h"

// A filled control: a picture when `image` is set, else a flat shape filling its
// rectangle. Polygon `points` are fractions of the rectangle (0, 0 top left).
class UIImage : public UIGraphic {
public:
    COMPONENT_TYPE(UIImage)
    ShapeType shape = ShapeType::Rect;
    float cornerRadius = 10;  // canvas pixels, roundedRect
    std::vector<Vec2> points;
    AssetRef<ImageAsset> image;

    void SubmitControl(DrawList& list, const ControlDraw& at) override;

private:
    DrawItem ShapeItem(ShapeType type, const ControlDraw& at) const;
    DrawItem ImageItem(const ControlDraw& at) const;
};
