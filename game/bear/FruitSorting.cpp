/*
 * Records the subtree's drawables and their orders once in Start, then sets each order in
 * LateUpdate to the recorded one plus a common shift or zero. Shapes added to the subtree later
 * are not touched.
 */
#include "game/bear/FruitSorting.h"

#include <cmath>

#include "engine/physics/ColliderShapes.h"
#include "engine/render/Drawable.h"
#include "game/bear/WalkTowards.h"

REGISTER_COMPONENT(FruitSorting, SceneComponent) {
    t.Field("bear", &FruitSorting::bear);
    t.Field("behindOrder", &FruitSorting::behindOrder);
    t.Field("reach", &FruitSorting::reach);
}

void FruitSorting::Start() {
    Object()->ForEachInSubtree([this](SceneObject* o) {
        for (auto* d : o->GetComponents<Drawable>()) {
            _shapes.push_back(d);
            _frontOrders.push_back(d->sortingOrder);
        }
    });
    // With an own order of 5 and behindOrder 2 the shift is -3, so a child at 6 goes to 3.
    if (auto* own = GetComponent<Drawable>()) _shift = behindOrder - own->sortingOrder;
    _bearBox = bear->GetComponent<BoxCollider2D>();
    if (auto* circle = GetComponent<CircleCollider2D>()) _radius = circle->radius;
}

bool FruitSorting::Behind() const {
    if (!bear || !_bearBox || bear->isWalking || bear->isRunning) return false;
    Vec3 fruit = Object()->Position();
    Vec3 at = bear->Object()->Position();
    Vec2 centre(at.x + _bearBox->offset.x, at.y + _bearBox->offset.y);
    return std::fabs(fruit.x - centre.x) <= reach &&
           std::fabs(fruit.y - centre.y) <= _bearBox->size.y / 2 + _radius;
}

void FruitSorting::LateUpdate() {
    int shift = Behind() ? _shift : 0;
    // Adding to the recorded order, not the current one, keeps the shift from piling up frame by
    // frame.
    for (size_t i = 0; i < _shapes.size(); ++i) _shapes[i]->sortingOrder = _frontOrders[i] + shift;
}
