/*
 * Turns a closed outline into triangles in two stages, so that moving or repainting a shape need
 * not triangulate it again. `BuildShapeTemplate` cleans the outline, lays the optional ring around
 * it and then fills it, all in the shape's own space. `AppendShape` makes room for a template in a
 * mesh and has `WriteShape` place and colour its points. The ring's points come before the fill's
 * in a template, and `ringPoints` marks the border that `WriteShape` relies on.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace {
constexpr float kPi = 3.14159265358979f;
// Joins turning less than this are mitred: the segments of a smooth curve need no arc.
constexpr float kRoundJoinRadians = 25 * kPi / 180;
// A concave corner's mitre is cut at this many widths so that it cannot spike.
constexpr float kMitreLimit = 2;

// Half the sum of cross products: positive when the outline runs counter-clockwise with y up,
// negative when clockwise. `AppendRing` needs only the sign.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

Vec2 Rotated(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Consecutive duplicates would give edges without a direction.
std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& outline) {
    // The outline closes implicitly, so an end that returns to the start is a repeat too: (0,0),
    // (1,0), (1,1), (0,0) keeps three points.
    std::vector<Vec2> out;
    for (Vec2 p : outline)
        if (out.empty() || Vec2::Distance(out.back(), p) > 1e-6f) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

// Every corner turns the same way (a dome, a wedge): the strip fills it faster than ear
// clipping's fan.
bool IsConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    float turn = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A straight run has no turn and says nothing about the direction, so it neither sets nor
        // breaks it.
        if (cross == 0) continue;
        if (turn != 0 && (cross > 0) != (turn > 0)) return false;
        turn = cross;
    }
    return true;
}

// Pairs of (on the outline, outside it) around the outline, joined into quads.
void AppendRing(ShapeTemplate& t, const std::vector<Vec2>& p, float width) {
    // Needs an outline without repeats, since each normal divides by its edge's length, and an
    // empty template, since the indices count from 0 and the points are replaced at the end.
    size_t n = p.size();
    float outward = SignedArea(p) > 0 ? 1.0f : -1.0f;  // which side of an edge is outside
    auto normal = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        return Vec2(d.y, -d.x) * (outward / d.Length());
    };
    std::vector<Vec2> pairs;
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], at = p[i], next = p[(i + 1) % n];
        Vec2 n0 = normal(prev, at), n1 = normal(at, next);
        // The signed angle from one edge's normal to the next. Its sign depends on the winding,
        // which `outward` cancels.
        float turn = std::atan2(n0.x * n1.y - n0.y * n1.x, n0.x * n1.x + n0.y * n1.y);
        bool convex = turn * outward > 0;  // the outside widens at this corner
        if (convex && std::fabs(turn) > kRoundJoinRadians) {
            // A square's corner turns 90 degrees, and 90 / 25 rounds up to 4 steps: five pairs
            // that share the corner and fan out from the first normal to the second.
            int steps = static_cast<int>(std::ceil(std::fabs(turn) / kRoundJoinRadians));
            for (int k = 0; k <= steps; ++k) {
                pairs.push_back(at);
                pairs.push_back(at + Rotated(n0, turn * static_cast<float>(k) / steps) * width);
            }
            continue;
        }
        Vec2 mitre = n0 + n1;
        float len = mitre.Length();
        // Opposite normals cancel out and leave no direction to normalise, so the first one stands
        // in.
        mitre = len > 1e-6f ? mitre / len : n0;
        // The divisor is the cosine of half the turn, which keeps the ring `width` away from both
        // edges. A concave right angle gives 1 / 0.707, about 1.41 widths; the floor of 1/2 holds
        // sharper ones to 2.
        float along = width / std::max(mitre.x * n0.x + mitre.y * n0.y, 1 / kMitreLimit);
        pairs.push_back(at);
        pairs.push_back(at + mitre * along);
    }
    int count = static_cast<int>(pairs.size() / 2);
    for (int i = 0; i < count; ++i) {
        // The modulo joins the last pair to the first. Where two pairs share a corner, the quad's
        // second triangle has no area.
        int a = 2 * i, b = 2 * ((i + 1) % count);
        t.indices.insert(t.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    t.points = std::move(pairs);
    t.ringPoints = static_cast<int>(t.points.size());
}
}  // namespace

ShapeTemplate BuildShapeTemplate(const std::vector<Vec2>& outline, bool convex,
                                 float outlineWidth) {
    ShapeTemplate t;
    std::vector<Vec2> p = WithoutRepeats(outline);
    if (p.size() < 3) return t;
    if (outlineWidth > 0) AppendRing(t, p, outlineWidth);
    // The ring's indices already count from 0; the fill's start after its points, or at 0 without
    // a ring.
    int base = static_cast<int>(t.points.size());
    t.points.insert(t.points.end(), p.begin(), p.end());
    if (convex || IsConvex(p)) {
        ConvexStrip(p, base, t.indices);
    } else {
        // `Triangulate` is given no base, so only the indices it adds are shifted, not the ring's
        // before them.
        size_t first = t.indices.size();
        Triangulate(p, t.indices);
        for (size_t i = first; i < t.indices.size(); ++i) t.indices[i] += base;
    }
    return t;
}

void WriteShape(MeshVertex* out, const ShapeTemplate& t, const Affine2& m,
                const ShapeStyle& style) {
    // `out` must have room for every point of the template.
    size_t n = t.points.size(), ring = static_cast<size_t>(t.ringPoints);
    float low = INFINITY, high = -INFINITY;
    for (size_t i = 0; i < n; ++i) {
        out[i].position = m.Apply(t.points[i]);
        if (i >= ring)
            low = std::min(low, out[i].position.y), high = std::max(high, out[i].position.y);
    }
    for (size_t i = 0; i < ring; ++i) out[i].color = style.outlineColor;
    // Measured over the placed fill alone, so the ring does not stretch the shade. With fill from
    // y 1 to 3, a point at 2 gets the even mix. A span of 0 would divide by zero and takes the
    // flat fill.
    float span = high - low;
    for (size_t i = ring; i < n; ++i)
        out[i].color = style.Shaded() && span > 0
                           ? Mathf::Lerp(style.shade, style.fill, (out[i].position.y - low) / span)
                           : style.fill;
}

void AppendShape(Mesh& mesh, const ShapeTemplate& t, const Affine2& m, const ShapeStyle& style) {
    // Indices move past the vertices already there, and the resize may move the storage, so
    // pointers into it must be taken again afterwards.
    size_t first = mesh.vertices.size();
    mesh.vertices.resize(first + t.points.size());
    for (int i : t.indices) mesh.indices.push_back(static_cast<int>(first) + i);
    WriteShape(mesh.vertices.data() + first, t, m, style);
}

int EllipseSegments(float largestRadius) {
    // A radius of 0.1 gives 7, raised to 12; 0.5 gives 32; from 0.75 on it stays at 48.
    return std::clamp(static_cast<int>(std::ceil(largestRadius * 64)), 12, 48);
}

// Exact on purpose of detecting change: a tolerance would let small moves go undrawn.
bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
