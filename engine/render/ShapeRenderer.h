#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Shapes.h"

// A flat coloured shape on its object, centred on it and following its transform.
class ShapeRenderer : public Drawable {
public:
    COMPONENT_TYPE(ShapeRenderer)
    std::string shape = "rect";  // rect, ellipse, roundedRect, polygon
    Vec2 size{1, 1};             // world units, before the object's scale
    float cornerRadius = 0.1f;   // roundedRect
    std::vector<Vec2> points;    // polygon, local to the object
    Color color;

    void OnCreate() override;
    void Submit(DrawList& list) override;
};
