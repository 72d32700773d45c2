#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

// The collider shapes; each only says how its fields make a Box2D shape.

class BoxCollider2D : public Collider2D {
public:
    COMPONENT_TYPE(BoxCollider2D)
    Vec2 size{1, 1};

protected:
    ShapePtr MakeShape(const ShapeFrame& frame, ShapeProblem& why) const override;
};

class CircleCollider2D : public Collider2D {
public:
    COMPONENT_TYPE(CircleCollider2D)
    float radius = 0.5f;

protected:
    ShapePtr MakeShape(const ShapeFrame& frame, ShapeProblem& why) const override;
};

// A convex polygon of 3 to 8 points.
class PolygonCollider2D : public Collider2D {
public:
    COMPONENT_TYPE(PolygonCollider2D)
    std::vector<Vec2> points;

protected:
    ShapePtr MakeShape(const ShapeFrame& frame, ShapeProblem& why) const override;
};

// An open chain of line segments through 2 or more points.
class EdgeCollider2D : public Collider2D {
public:
    COMPONENT_TYPE(EdgeCollider2D)
    std::vector<Vec2> points;

protected:
    ShapePtr MakeShape(const ShapeFrame& frame, ShapeProblem& why) const override;
};
