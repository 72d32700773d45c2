/*
 * Cuts a 2D outline into index triples appended to the caller's list, by ear clipping for general
 * polygons and by a zig-zag for convex ones. Triangulate works on a ring of vertex indices put in
 * counter-clockwise order, which IsEar relies on, and drops one corner per triangle until three
 * are left. Its ring is a single static buffer, so calls must not overlap.
 */
#include "engine/render/Triangulate.h"

#include <algorithm>

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// An ear of a counter-clockwise polygon: a convex corner with no other vertex inside.
bool IsEar(const std::vector<Vec2>& pts, const std::vector<int>& ring, size_t i) {
    size_t n = ring.size();
    Vec2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
    Vec2 b = pts[static_cast<size_t>(ring[i])];
    Vec2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
    if (Cross(a, b, c) <= 0) return false;
    for (size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        Vec2 p = pts[static_cast<size_t>(ring[k])];
        // A vertex at the same place as a corner, such as a repeated point, would count as inside
        // because InTriangle accepts the border, and would block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) return false;
    }
    return true;
}
}  // namespace

void Triangulate(const std::vector<Vec2>& outline, std::vector<int>& out) {
    if (outline.size() < 3) return;
    // One buffer for every call (the engine draws on one thread): drawing triangulates
    // every frame.
    static std::vector<int> ring;
    ring.resize(outline.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());
    size_t misses = 0;
    // A cut resets misses and a failed corner adds one, so a full lap without an ear ends the
    // loop.
    for (size_t i = 0; ring.size() > 3 && misses < ring.size();) {
        if (IsEar(outline, ring, i)) {
            size_t n = ring.size();
            out.insert(out.end(), {ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
            ring.erase(ring.begin() + static_cast<long>(i));
            misses = 0;
            if (i >= ring.size()) i = 0;
        } else {
            ++misses;
            i = (i + 1) % ring.size();
        }
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
}

void ConvexStrip(const std::vector<Vec2>& outline, int base, std::vector<int>& out) {
    int count = static_cast<int>(outline.size());
    int top = 0;
    for (int i = 1; i < count; ++i)
        if (outline[static_cast<size_t>(i)].y > outline[static_cast<size_t>(top)].y) top = i;
    auto at = [&](int k) { return base + (top + k) % count; };
    int a = 0, b = count - 1;
    // With 6 points, top 0 and base 0 this gives (0,1,5), (1,4,5), (1,2,4), (2,3,4): the two
    // chains close in on each other.
    for (bool fromA = true; b - a > 1; fromA = !fromA) {
        if (fromA) {
            out.insert(out.end(), {at(a), at(a + 1), at(b)});
            ++a;
        } else {
            out.insert(out.end(), {at(a), at(b - 1), at(b)});
            --b;
        }
    }
}
