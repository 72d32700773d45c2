#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"

// What renderers hand to the drawing backend each frame. Everything is in world units
// (or canvas pixels for `screenSpace` items) and is drawn in ascending `order`, items of
// equal order in submission order.
enum class ShapeKind { Polygon, Ellipse, Line, Text, Image };

struct DrawItem {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // Polygon: outline (convex or not); Line: the polyline
    Vec2 center;               // Ellipse, Text, Image
    Vec2 radii;                // Ellipse radii; Image half-size
    float rotation = 0;        // degrees, Ellipse and Image
    float width = 0.05f;       // Line width
    Color color;
    std::string text;          // Text
    float fontSize = 0.5f;     // Text height
    std::string image;         // Image: a content image name
    int order = 0;
    bool screenSpace = false;  // canvas pixels (top-left origin) instead of world units
    // Screen-space items drawn only outside this rectangle-free mask: the item with
    // `maskHole` set cuts its shape out of the next `maskedBy` item of the same id.
    int maskId = 0;
    bool maskHole = false;
};

class DrawList {
public:
    void Clear() { _items.clear(); }
    void Add(DrawItem item) { _items.push_back(std::move(item)); }
    const std::vector<DrawItem>& Items() const { return _items; }
    std::vector<DrawItem>& Items() { return _items; }
    // The list renderers fill during the current frame's draw step.
    static DrawList& Current();

private:
    std::vector<DrawItem> _items;
};
