#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Renderer2D.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Shapes.h"
#include "engine/rig/RigLoader.h"

namespace {
const Color kFill{1, 0, 0, 1}, kShade{0, 0, 1, 1}, kInk{0, 0, 0, 1};

std::vector<Vec2> Square(bool clockwise) {
    std::vector<Vec2> p = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (clockwise) std::reverse(p.begin(), p.end());
    return p;
}

// A list holding one mesh item.
DrawList MeshList(const Mesh& m) {
    DrawItem item;
    item.kind = ShapeKind::Mesh;
    item.mesh = &m;
    DrawList list;
    list.Add(item);
    return list;
}

float DistanceToSquare(Vec2 p) {
    Vec2 out(std::max(std::fabs(p.x) - 1, 0.0f), std::max(std::fabs(p.y) - 1, 0.0f));
    return out.Length();
}
}  // namespace

// The ring lies outside the shape, a width away all round (rounded at the corners), in
// either winding; the fill's top is the fill colour and its bottom the shade, also when
// the shape is turned upside down.
TEST(ShapeMesh, OutlineRingsTheShapeOutsideAndShadeFollowsTheScreensDown) {
    for (bool clockwise : {false, true}) {
        ShapeTemplate t = BuildShapeTemplate(Square(clockwise), true, 0.25f);
        ASSERT_GT(t.ringPoints, 8) << "the corners get arcs";
        for (int i = 0; i < t.ringPoints; ++i) {
            float d = DistanceToSquare(t.points[static_cast<size_t>(i)]);
            EXPECT_NEAR(d, i % 2 ? 0.25f : 0, 1e-4) << clockwise << " point " << i;
        }
        for (float turn : {0.0f, 180.0f}) {
            Mesh m;
            AppendShape(m, t, Affine2::Make({3, 4}, turn, {1, 1}),
                        ShapeStyle{kFill, kShade, 0.25f, kInk});
            m.Finish();
            EXPECT_NEAR(m.low.y, 4 - 1.25f, 1e-4);
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                const MeshVertex& v = m.vertices[i];
                if (static_cast<int>(i) < t.ringPoints)
                    EXPECT_EQ(v.color, kInk);
                else
                    EXPECT_EQ(v.color, v.position.y > 4 ? kFill : kShade) << turn;
            }
        }
    }
}

// A concave outline is ear-clipped: every triangle's centre lies inside the L.
TEST(ShapeMesh, ConcaveOutlinesFillOnlyTheirInside) {
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    ShapeTemplate t = BuildShapeTemplate(l, false, 0);
    ASSERT_EQ(t.indices.size(), 12u);
    for (size_t i = 0; i < t.indices.size(); i += 3) {
        Vec2 c = (t.points[static_cast<size_t>(t.indices[i])] +
                  t.points[static_cast<size_t>(t.indices[i + 1])] +
                  t.points[static_cast<size_t>(t.indices[i + 2])]) /
                 3;
        EXPECT_FALSE(c.x > 1 && c.y > 1) << c.x << "," << c.y;
    }
}

TEST(ShapeMesh, RigShapesTakeShadeAndOutlineAndRefuseBadOnes) {
    auto rig = [](const std::string& extra, std::string& error) {
        return RigLoader::Parse(
            R"({"format": 1, "bones": [{"name": "r"}], "shapes": [{"bone": "r", "type": "ellipse",
                "radii": [1, 0.5], "color": [1, 0, 0])" +
                extra + "}]}",
            "rigs/Bad.json", error);
    };
    std::string error;
    auto good =
        rig(R"(, "shade": [0, 0, 1], "outline": {"width": 0.05, "color": [0, 0, 0]})", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->shapes[0].style, (ShapeStyle{kFill, kShade, 0.05f, kInk}));
    EXPECT_GT(good->shapes[0].tessellation.ringPoints, 0);
    const std::pair<const char*, const char*> bad[] = {
        {R"(, "outline": {"width": -1, "color": [0, 0, 0]})",
         "rigs/Bad.json: /shapes/0/outline/width: "},
        {R"(, "outline": {"width": 0.1})", "rigs/Bad.json: /shapes/0/outline/color: missing"},
        {R"(, "outline": {"width": 0.1, "color": [0, 0, 0], "join": 1})",
         "rigs/Bad.json: /shapes/0/outline/join: unknown key \"join\""},
        {R"(, "shade": "dark")", "rigs/Bad.json: /shapes/0/shade: "},
    };
    for (auto [extra, message] : bad) {
        error.clear();
        EXPECT_EQ(rig(extra, error), nullptr) << extra;
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

// Off screen a mesh costs no call; on screen it is one call, whatever its shapes.
TEST(ShapeMesh, RendererDrawsAMeshInOneCallAndSkipsItOffScreen) {
    std::string error;
    auto r = Renderer2D::CreateHeadless(320, 180, error);
    ASSERT_TRUE(r) << error;
    Mesh m;
    ShapeTemplate t = BuildShapeTemplate(EllipseOutline({}, {1, 1}, 0), true, 0.1f);
    AppendShape(m, t, Affine2::Translate({0, 0}), ShapeStyle{kFill, kShade, 0.1f, kInk});
    AppendShape(m, t, Affine2::Translate({2, 0}), ShapeStyle{kFill, {}, 0.1f, kInk});
    m.Finish();
    DrawList list = MeshList(m);
    CameraView view;
    r->Draw(list, view, {1, 1, 1, 1});
    EXPECT_EQ(r->Stats().calls, 1);
    EXPECT_EQ(r->Stats().vertices, static_cast<int>(m.vertices.size()));
    view.position = {100, 0};
    r->Draw(list, view, {1, 1, 1, 1});
    EXPECT_EQ(r->Stats().calls, 0);
}

// The headless target is filled by the engine's own scan converter: an outlined, shaded
// square shows its ink ring, its fill on top and its shade at the bottom, and a
// see-through shadow over it mixes half and half; at a quarter of the size the same
// places hold the same colours.
TEST(ShapeMesh, HeadlessFramesShowRingFillShadeAndBlending) {
    for (int scale : {4, 1}) {
        std::string error;
        auto r = Renderer2D::CreateHeadless(1280 / scale, 720 / scale, error);
        ASSERT_TRUE(r) << error;
        Mesh m;
        // 2 units wide at 64 px a unit, centred on the screen, with a 0.25-unit ring.
        AppendShape(m, BuildShapeTemplate(Square(false), true, 0.25f), Affine2::Translate({0, 0}),
                    ShapeStyle{kFill, kShade, 0.25f, kInk});
        AppendShape(m, BuildShapeTemplate(Square(false), true, 0), Affine2::Make({3, 0}, 0, {1, 1}),
                    ShapeStyle{{0, 0, 0, 0.5f}});
        m.Finish();
        r->Draw(MeshList(m), CameraView{}, {1, 1, 1, 1});
        int w = 0, h = 0;
        std::vector<unsigned char> px = r->ReadPixels(w, h);
        auto at = [&](float x, float y) {  // logical pixels
            size_t i = (static_cast<size_t>(y / scale) * static_cast<size_t>(w) +
                        static_cast<size_t>(x / scale)) *
                       4;
            return std::vector<int>{px[i], px[i + 1], px[i + 2]};
        };
        auto near = [](std::vector<int> got, std::vector<int> want, int tolerance) {
            for (size_t k = 0; k < 3; ++k)
                if (std::abs(got[k] - want[k]) > tolerance) return false;
            return true;
        };
        EXPECT_TRUE(near(at(640, 360 - 60), {255, 0, 0}, 16)) << "near the top: the fill";
        EXPECT_TRUE(near(at(640, 360 + 60), {0, 0, 255}, 16)) << "near the bottom: the shade";
        EXPECT_TRUE(near(at(640, 360), {128, 0, 128}, 16)) << "half way";
        EXPECT_EQ(at(640 + 64 + 8, 360), (std::vector<int>{0, 0, 0})) << "the ring";
        EXPECT_EQ(at(640 + 64 + 24, 360), (std::vector<int>{255, 255, 255})) << "outside";
        EXPECT_TRUE(near(at(640 + 3 * 64, 360), {128, 128, 128}, 1)) << "half see-through";
    }
}

// Triangles reaching far off the screen, or with a corner that is not a number, fill what
// lies on the screen and nothing outside the frame's memory.
TEST(ShapeMesh, FarAndBrokenTrianglesStayInTheFrame) {
    std::string error;
    auto r = Renderer2D::CreateHeadless(320, 180, error);
    ASSERT_TRUE(r) << error;
    for (float far : {1e30f, -1e30f, NAN, INFINITY}) {
        Mesh m;
        m.vertices = {{{0, 0}, kFill}, {{far, 1}, kFill}, {{1, far}, kFill}, {{-3, -3}, kFill}};
        m.indices = {0, 1, 2, 0, 3, 1};
        m.Finish();
        m.low = {-1, -1};  // as if on screen, so that the triangles reach the rasteriser
        m.high = {1, 1};
        r->Draw(MeshList(m), CameraView{}, {1, 1, 1, 1});
    }
    int w = 0, h = 0;
    EXPECT_FALSE(r->ReadPixels(w, h).empty());
}
