#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Engine.h"

namespace {
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

Pixel At(const std::vector<unsigned char>& px, int width, Vec2 p) {
    size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

std::unique_ptr<Renderer2D> Headless(int w = 1280, int h = 720) {
    std::string error;
    auto r = Renderer2D::CreateHeadless(w, h, error);
    EXPECT_TRUE(r) << error;
    return r;
}

DrawItem Rect(Vec2 min, Vec2 max, Color c, bool screen) {
    DrawItem it;
    it.points = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    it.color = c;
    it.screenSpace = screen;
    return it;
}
}  // namespace

// A black screen-wide layer with a round hole: the hole shows what is below it.
TEST(Renderer2D, InvertedMaskLeavesTheHoleUncovered) {
    auto r = Headless();
    DrawList list;
    list.Add(Rect({-100, -100}, {100, 100}, {1, 0, 0, 1}, false));  // red world under everything
    DrawItem cover = Rect({0, 0}, {1280, 720}, {0, 0, 0, 1}, true);
    cover.maskId = 7;
    cover.maskRole = MaskRole::OutsideHoles;
    list.Add(cover);
    DrawItem hole;
    hole.kind = ShapeKind::Ellipse;
    hole.center = {640, 360};
    hole.radii = {100, 80};
    hole.screenSpace = true;
    hole.maskId = 7;
    hole.maskRole = MaskRole::Hole;
    list.Add(hole);
    r->Draw(list, CameraView{}, {0, 0, 1, 1});
    int w, h;
    auto px = r->ReadPixels(w, h);
    EXPECT_EQ(At(px, w, {640, 360}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(px, w, {200, 100}), (Pixel{0, 0, 0}));
    EXPECT_EQ(At(px, w, {760, 360}), (Pixel{0, 0, 0}));
}
