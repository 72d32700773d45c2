#include <gtest/gtest.h>

#include <algorithm>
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
        std::vector<int> tris;
        Triangulate(c.outline, tris);
        EXPECT_EQ(tris.size(), (c.outline.size() - 2) * 3) << c.name;
        EXPECT_NEAR(Area(c.outline, tris), c.area, 1e-4) << c.name;
    }
}

TEST(Triangulate, DegenerateOutlinesEndWithoutTriangles) {
    std::vector<int> tris;
    Triangulate({{0, 0}, {1, 1}}, tris);
    EXPECT_TRUE(tris.empty());
    const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    Triangulate(line, tris);
    EXPECT_NEAR(Area(line, tris), 0, 1e-6);
}

// The strip covers the outline exactly and lies across the rows: together its triangles
// span each row of the shape about twice, whichever point the outline starts from.
TEST(Triangulate, ConvexStripCoversTheOutlineInSlicesAcrossTheRows) {
    const float kPi = 3.14159265f;
    for (int start : {0, 5, 12, 31}) {
        std::vector<Vec2> ellipse;
        for (int i = 0; i < 48; ++i) {
            float a = 2 * kPi * static_cast<float>((i + start) % 48) / 48;
            ellipse.push_back({3 * std::cos(a), 2 * std::sin(a)});
        }
        std::vector<int> tris{7};  // what was there stays; the strip is appended
        ConvexStrip(ellipse, 0, tris);
        ASSERT_EQ(tris.size(), 1 + 46 * 3u) << start;
        EXPECT_EQ(tris[0], 7);
        tris.erase(tris.begin());
        float area = 0.5f * 48 * 3 * 2 * std::sin(2 * kPi / 48);
        EXPECT_NEAR(Area(ellipse, tris), area, 1e-3) << start;
        float rows = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            float lo = 1e9f, hi = -1e9f;
            for (size_t k = i; k < i + 3; ++k)
                lo = std::min(lo, ellipse[static_cast<size_t>(tris[k])].y),
                hi = std::max(hi, ellipse[static_cast<size_t>(tris[k])].y);
            rows += hi - lo;
        }
        EXPECT_LT(rows, 2.05f * 4) << start;  // the ellipse is 4 high
    }
}
