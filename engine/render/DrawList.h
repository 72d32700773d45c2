#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Mesh.h"

// What renderers hand to the drawing backend each frame. World items are in world units
// and drawn through the main camera; `screenSpace` items are in logical screen pixels
// (top-left origin) and drawn over every world item. Within each group items are drawn
// in ascending `order`, items of equal order in submission order.
enum class ShapeKind { Polygon, Ellipse, Line, Text, Image, Mesh };

// How an item takes part in a mask. Items of one `maskId` form a group: `Hole` items are
// never drawn themselves; they cut their shape out of every `OutsideHoles` item of the
// group, which is therefore drawn only where no hole is (a black screen with a paw-shaped
// opening). Only Polygon and Ellipse items can be holes.
enum class MaskRole { None, Hole, OutsideHoles };

struct DrawItem {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // Polygon: outline (convex or not); Line: the polyline
    Vec2 center;               // Ellipse, Text, Image
    Vec2 radii;                // Ellipse radii; Image half-size; Text: its box's half-size
    float rotation = 0;        // degrees counter-clockwise in the world, Ellipse and Image
    float width = 0.05f;       // Line width
    Color color;               // fill, line and text colour; the tint of an Image
    std::string text;          // Text; '\n' breaks lines
    float fontSize = 0.5f;     // Text line height
    float textAnchorX = 0.5f;  // Text: which fraction of the text's width sits at `center`
    float wrapWidth = 0;       // Text: wrap lines longer than this (0: break at '\n' only)
    std::string image;         // Image: a content image name
    bool flipX = false;        // Image
    // Mesh: owned by the drawable that submits it, which keeps it through the frame's draw.
    const Mesh* mesh = nullptr;
    int order = 0;
    bool screenSpace = false;
    int maskId = 0;
    MaskRole maskRole = MaskRole::None;

    // Back to a default item, keeping the room of its points and texts.
    void Reset();
};

// Items are kept from frame to frame and handed out again in the same places, so that a
// frame like the last one fills them without an allocation.
class DrawList {
public:
    void Clear() { _count = 0; }
    // A default item at the end, to fill in place; valid until the next Add.
    DrawItem& Add();
    void Add(DrawItem item) { Add() = std::move(item); }
    std::span<const DrawItem> Items() const { return {_items.data(), _count}; }
    std::span<DrawItem> Items() { return {_items.data(), _count}; }
    // The list renderers fill during the current frame's draw step.
    static DrawList& Current();

private:
    std::vector<DrawItem> _items;
    size_t _count = 0;
};
