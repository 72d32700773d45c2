#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Shapes.h"

// A flat coloured shape on its object, centred on it and following its transform; with
// an outline and a shade towards its bottom where the look asks for them (docs/ART.md).
class ShapeRenderer : public Drawable {
public:
    COMPONENT_TYPE(ShapeRenderer)
    ShapeType shape = ShapeType::Rect;
    Vec2 size{1, 1};            // world units, before the object's scale
    float cornerRadius = 0.1f;  // roundedRect
    std::vector<Vec2> points;   // polygon, local to the object
    Color color;
    Color shadeColor{0, 0, 0, 0};  // the bottom's colour; transparent: flat
    float outlineWidth = 0;        // local units, outside the shape
    Color outlineColor{0.17f, 0.11f, 0.08f, 1};

    void Submit(DrawList& list) override;

private:
    bool StillBuilt() const;
    ShapeSource _built;
    ShapeTemplate _template;
    Affine2 _placed;
    ShapeStyle _painted;
    Mesh _mesh;
    bool _fresh = false;
};
