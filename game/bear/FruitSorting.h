#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class BoxCollider2D;
class Drawable;
class WalkTowards;

// Draws the fruit behind the bear while the bear sits with the fruit resting at it (over
// its body or before its chest), and in front again once the bear moves or the fruit
// leaves it: a fruit resting in front of the bear would otherwise be painted across it.
class FruitSorting : public SceneComponent {
public:
    COMPONENT_TYPE(FruitSorting)
    Ref<WalkTowards> bear;
    // The sorting order of this object's own shape while it is behind the bear; the
    // shapes of its children keep their distance to it.
    int behindOrder = 0;
    // How far to either side of the bear's centre the fruit counts as at the bear; its
    // circle must overlap the bear's box in height (a fruit held at the bear's feet has
    // its centre below the box, on the ground line, and still covers the legs).
    float reach = 1.5f;

    void Start() override;
    void LateUpdate() override;

private:
    bool Behind() const;

    std::vector<Drawable*> _shapes;
    std::vector<int> _frontOrders;
    int _shift = 0;
    float _radius = 0;
    BoxCollider2D* _bearBox = nullptr;
};
