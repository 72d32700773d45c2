/*
 * Hands out draw items, resetting and reusing slots left from earlier frames before growing the
 * list.
 */
#include "engine/render/DrawList.h"

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}

void DrawItem::Reset() {
    // Moved out first, as the assignment below would drop their buffers; clear() then empties them
    // but keeps the capacity.
    std::vector<Vec2> keptPoints = std::move(points);
    std::string keptText = std::move(text), keptImage = std::move(image);
    *this = DrawItem{};
    keptPoints.clear();
    keptText.clear();
    keptImage.clear();
    points = std::move(keptPoints);
    text = std::move(keptText);
    image = std::move(keptImage);
}

DrawItem& DrawList::Add() {
    if (_count < _items.size()) {
        DrawItem& item = _items[_count++];
        item.Reset();
        return item;
    }
    ++_count;
    return _items.emplace_back();
}
