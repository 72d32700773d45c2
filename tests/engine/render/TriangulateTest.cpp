#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Triangulate.h"

namespace {
float Area(const std::vector<Vec2>& p, const std::vector<int>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = p[static_cast<size_t>(tris[i])], b = p[static_cast<size_t>(tris[i + 1])],
             c = p[static_cast<size_t>(tris[i + 2])];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}
}  // namespace

// Triangles that cover exactly the polygon's area neither spill over a notch nor leave
// a gap, in either winding.
TEST(Triangulate, CoversConcaveOutlinesExactly) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"L clockwise", {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, 5},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 6},
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
    };
    for (const Case& c : cases) {
        auto tris = Triangulate(c.outline);
        EXPECT_EQ(tris.size(), (c.outline.size() - 2) * 3) << c.name;
        EXPECT_NEAR(Area(c.outline, tris), c.area, 1e-4) << c.name;
    }
}

TEST(Triangulate, DegenerateOutlinesEndWithoutTriangles) {
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_NEAR(
        Area({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, Triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}})), 0,
        1e-6);
}
