/*
 * Makes the Box2D shape for each kind of collider. Points pass through ShapeFrame into the body's
 * frame, which bakes placement and scale into the shape, so a later change of scale shows only
 * when the shape is made again. Boxes and polygons share one checked path, circles set centre and
 * radius, and edges become an open chain. Fields that cannot form a shape give null and a reason.
 */
#include "engine/physics/ColliderShapes.h"

#include <box2d/box2d.h>

#include <cmath>
#include <new>

REGISTER_COMPONENT(BoxCollider2D, Collider2D) {
    t.Field("size", &BoxCollider2D::size);
}
REGISTER_COMPONENT(CircleCollider2D, Collider2D) {
    t.Field("radius", &CircleCollider2D::radius);
}
REGISTER_COMPONENT(PolygonCollider2D, Collider2D) {
    t.Field("points", &PolygonCollider2D::points);
}
REGISTER_COMPONENT(EdgeCollider2D, Collider2D) {
    t.Field("points", &EdgeCollider2D::points);
}

namespace {
template <class T>
std::unique_ptr<T, ShapeDelete> NewShape() {
    // sizeof(T) is noted while the concrete type is known; the deleter keeps it when the pointer
    // turns into a ShapePtr.
    return std::unique_ptr<T, ShapeDelete>(new (SmallBlocks::Allocate(sizeof(T))) T(),
                                           ShapeDelete{sizeof(T)});
}

std::vector<b2Vec2> ToBody(const ShapeFrame& frame, const std::vector<Vec2>& local, Vec2 offset) {
    std::vector<b2Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) {
        // The offset is added in local space, so it is rotated and scaled along with the point.
        Vec2 b = frame.Point(p + offset);
        out.emplace_back(b.x, b.y);
    }
    return out;
}

float TwiceArea(const std::vector<b2Vec2>& v) {
    float a = 0;
    // The shoelace sum, with the modulo closing the outline; a unit square gives 2. Its sign
    // depends on the winding, hence the fabs below.
    for (size_t i = 0; i < v.size(); ++i) a += b2Cross(v[i], v[(i + 1) % v.size()]);
    return std::fabs(a);
}

// Box2D asserts on degenerate polygons, so those are refused with a content error.
ShapePtr Polygon(const std::vector<b2Vec2>& v, const char* field, Collider2D::ShapeProblem& why) {
    why.field = field;
    if (v.size() < 3 || v.size() > b2_maxPolygonVertices) {
        why.message = "a polygon needs 3 to 8 points, not " + std::to_string(v.size());
        return nullptr;
    }
    if (TwiceArea(v) < 4 * b2_linearSlop * b2_linearSlop) {
        why.message = "the points enclose no area";
        return nullptr;
    }
    auto shape = NewShape<b2PolygonShape>();
    // Set keeps the convex hull of the points, so a notch in the outline is filled in and either
    // winding works.
    shape->Set(v.data(), static_cast<int32>(v.size()));
    return shape;
}
}  // namespace

ShapePtr BoxCollider2D::MakeShape(const ShapeFrame& frame, ShapeProblem& why) const {
    Vec2 h = size * 0.5f;
    // Each corner is transformed by itself, so a turned or mirrored box comes out right. A zero
    // width or height fails the area test and is reported under "size".
    std::vector<Vec2> corners{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    return Polygon(ToBody(frame, corners, offset), "size", why);
}

ShapePtr CircleCollider2D::MakeShape(const ShapeFrame& frame, ShapeProblem& why) const {
    float r = frame.Radius(radius);
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > 0)) {
        why = {"radius", "the radius must be above 0"};
        return nullptr;
    }
    auto shape = NewShape<b2CircleShape>();
    Vec2 c = frame.Point(offset);
    shape->m_p.Set(c.x, c.y);
    shape->m_radius = r;
    return shape;
}

ShapePtr PolygonCollider2D::MakeShape(const ShapeFrame& frame, ShapeProblem& why) const {
    return Polygon(ToBody(frame, points, offset), "points", why);
}

ShapePtr EdgeCollider2D::MakeShape(const ShapeFrame& frame, ShapeProblem& why) const {
    std::vector<b2Vec2> v = ToBody(frame, points, offset);
    // Fewer than 2 points skips the loop and fails, which keeps the ghost vertices below from
    // reading v[1] when it is not there.
    bool ok = v.size() >= 2;
    for (size_t i = 1; ok && i < v.size(); ++i)
        ok = b2DistanceSquared(v[i - 1], v[i]) > b2_linearSlop * b2_linearSlop;
    if (!ok) {
        why = {"points", "an edge needs 2 or more points, each apart from the last"};
        return nullptr;
    }
    // Ghost vertices continue the ends straight on.
    b2Vec2 prev = v[0] + (v[0] - v[1]), next = v.back() + (v.back() - v[v.size() - 2]);
    auto shape = NewShape<b2ChainShape>();
    // For (0, 0), (1, 0), (1, 2) the ghosts are (-1, 0) and (1, 4). The order of the points
    // matters, since a chain collides on one side only.
    shape->CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
    return shape;
}
