#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class BoxCollider2D;
class Drawable;
class WalkTowards;

// Draws the fruit behind the bear while the bear sits with the fruit over its body, and in
// front of everything again once the bear moves or the fruit leaves it: a fruit resting
// in front of the bear would otherwise be painted across its chest.
class FruitSorting : public SceneComponent {
public:
    COMPONENT_TYPE(FruitSorting)
    Ref<WalkTowards> bear;
    // The sorting order of this object's own shape while it is behind the bear; the
    // shapes of its children keep their distance to it.
    int behindOrder = 0;

    void Start() override;
    void LateUpdate() override;

private:
    bool Behind() const;

    std::vector<Drawable*> _shapes;
    std::vector<int> _frontOrders;
    int _shift = 0;
    BoxCollider2D* _bearBox = nullptr;
};
