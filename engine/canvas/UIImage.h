#pragma once
#include <string>
#include <vector>

#include "engine/canvas/UIGraphic.h"
#include "engine/content/AssetRef.h"
#include "engine/render/ImageAsset.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Shapes.h"

// A filled control: a picture when `image` is set, else a flat shape filling its
// rectangle, with a frame of `outlineWidth` canvas pixels drawn outside it when set.
// Polygon `points` are fractions of the rectangle (0, 0 top left).
class UIImage : public UIGraphic {
public:
    COMPONENT_TYPE(UIImage)
    ShapeType shape = ShapeType::Rect;
    float cornerRadius = 10;  // canvas pixels, roundedRect
    std::vector<Vec2> points;
    AssetRef<ImageAsset> image;
    float outlineWidth = 0;
    Color outlineColor{0.17f, 0.11f, 0.08f, 1};

    void SubmitControl(DrawList& list, const ControlDraw& at) override;

private:
    bool StillMade(Vec2 size) const;
    void Remake(Vec2 size);
    void FillMesh(DrawItem& item, const ControlDraw& at);
    void FillOutline(DrawItem& item, const ControlDraw& at) const;
    void FillImage(DrawItem& item, const ControlDraw& at) const;

    ShapeSource _made;
    bool _madeOnce = false;
    std::vector<Vec2> _outline;  // around the rectangle's centre, canvas pixels
    ShapeTemplate _template;     // the outline filled, and framed when it is
    Mesh _mesh;
};
