#include <gtest/gtest.h>

#include "engine/canvas/InvertedMaskImage.h"
#include "engine/canvas/UIMask.h"
#include "engine/canvas/UIText.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Engine.h"
#include "tests/engine/canvas/CanvasTestScene.h"

namespace {
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

Pixel At(const std::vector<unsigned char>& px, int width, Vec2 p) {
    int height = static_cast<int>(px.size() / 4) / width;
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(width) || p.y >= static_cast<float>(height))
        return {-1, -1, -1};
    size_t i =
        (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 4;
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

// A black screen-wide layer with a round hole: the hole shows what is below it, and a
// hole wider than the screen (the paw wide open) shows everything.
TEST(Renderer2D, InvertedMaskLeavesTheHoleUncovered) {
    struct Case {
        Vec2 radii;
        Pixel corner;
    };
    for (Case c : {Case{{100, 80}, {0, 0, 0}}, Case{{1000, 700}, {255, 0, 0}}}) {
        auto r = Headless();
        DrawList list;
        list.Add(Rect({-100, -100}, {100, 100}, {1, 0, 0, 1}, false));  // red world under all
        DrawItem cover = Rect({0, 0}, {1280, 720}, {0, 0, 0, 1}, true);
        cover.maskId = 7;
        cover.maskRole = MaskRole::OutsideHoles;
        list.Add(cover);
        DrawItem hole;
        hole.kind = ShapeKind::Ellipse;
        hole.center = {640, 360};
        hole.radii = c.radii;
        hole.screenSpace = true;
        hole.maskId = 7;
        hole.maskRole = MaskRole::Hole;
        list.Add(hole);
        r->Draw(list, CameraView{}, {0, 0, 1, 1});
        int w, h;
        auto px = r->ReadPixels(w, h);
        EXPECT_EQ(At(px, w, {640, 360}), (Pixel{255, 0, 0}));
        EXPECT_EQ(At(px, w, {200, 100}), c.corner) << c.radii.x;
        EXPECT_EQ(At(px, w, {1, 1}), c.corner) << c.radii.x;
    }
}

namespace {
// A small scene of every kind of item: two shapes, a line, a text and the paw
// transition's inverted mask (a black screen with an elliptic hole and a toe).
struct ShotScene {
    Engine engine;
    Vec2 holeCentre{700, 330};
    ShotScene() {
        engine.NewScene("Shot");
        SceneObject* cam = engine.CreateObject("MainCamera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
        Shape("Ground", ShapeType::Rect, {0, -3}, {24, 2}, {0.45f, 0.3f, 0.15f, 1}, 0);
        Shape("Sun", ShapeType::Ellipse, {-5, 3}, {2, 2}, {1, 0.85f, 0.1f, 1}, 1);
        Shape("Bear", ShapeType::RoundedRect, {-1.2f, -0.5f}, {1.6f, 2}, {0.5f, 0.3f, 0.1f, 1}, 2)
            ->cornerRadius = 0.5f;
        auto* line = engine.CreateObject("Thread")->AddComponent<LineRenderer>();
        line->SetPositions({{4, 5.6f, 0}, {4, 1, 0}, {5, 0, 0}});
        line->width = 0.1f;
        line->color = {0.1f, 0.1f, 0.1f, 1};
        SceneObject* canvas = MakeCanvas();
        SceneObject* paw = MakeControl("Paw", canvas, {0, 0}, {0, 0}, holeCentre, {520, 360});
        paw->GetComponent<UIImage>()->shape = ShapeType::Ellipse;
        paw->AddComponent<UIMask>();
        SceneObject* toe = MakeControl("Toe", paw, {0.5f, 0}, {0.5f, 0}, {0, -50}, {70, 70});
        toe->GetComponent<UIImage>()->shape = ShapeType::Ellipse;
        // The cover is laid out against the paw's top-left corner, so that it fills the screen.
        Vec2 pawCorner = holeCentre - Vec2(260, 180);
        SceneObject* cover = MakeControl("Cover", paw, {0, 0}, {0, 0}, Vec2(640, 360) - pawCorner,
                                         {1280, 720}, false);
        cover->AddComponent<InvertedMaskImage>()->color = {0, 0, 0, 1};
        SceneObject* title =
            MakeControl("Title", canvas, {0.5f, 0}, {0.5f, 0}, {0, 60}, {600, 80}, false);
        auto* text = title->AddComponent<UIText>();
        text->text = "Fruit<br>bear";
        text->color = {1, 1, 1, 1};
    }
    ShapeRenderer* Shape(const std::string& name, ShapeType kind, Vec2 at, Vec2 size, Color c,
                         int order) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(at);
        auto* s = o->AddComponent<ShapeRenderer>();
        s->shape = kind;
        s->size = size;
        s->color = c;
        s->sortingOrder = order;
        return s;
    }
};
}  // namespace

TEST(Renderer2D, HeadlessFramesAreByteIdenticalAndTheMaskHoleShows) {
    std::vector<unsigned char> first;
    for (int run = 0; run < 2; ++run) {
        ShotScene scene;
        auto r = Headless();
        r->Render();
        int w, h;
        auto px = r->ReadPixels(w, h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        if (run == 0) {
            first = px;
            // Inside the hole the world shows (the ground under the paw); the toe is part
            // of the hole; outside it the cover is black.
            EXPECT_NE(At(px, w, scene.holeCentre), (Pixel{0, 0, 0}));
            EXPECT_NE(At(px, w, scene.holeCentre - Vec2(0, 230)), (Pixel{0, 0, 0}));  // the toe
            EXPECT_EQ(At(px, w, scene.holeCentre + Vec2(250, 170)),
                      (Pixel{0, 0, 0}));  // past the rim
            EXPECT_EQ(At(px, w, {100, 100}), (Pixel{0, 0, 0}));
            EXPECT_EQ(At(px, w, {1200, 650}), (Pixel{0, 0, 0}));
            std::string error;
            EXPECT_TRUE(r->Screenshot(testing::TempDir() + "render_mask.png", error)) << error;
        } else {
            EXPECT_TRUE(px == first);
        }
    }
}

TEST(Renderer2D, HigherOrdersDrawOverLowerAndControlsOverTheWorld) {
    auto r = Headless();
    DrawList list;
    DrawItem top = Rect({-1, -1}, {1, 1}, {0, 0, 1, 1}, false);
    top.order = 5;
    list.Add(top);
    list.Add(Rect({-2, -2}, {2, 2}, {1, 0, 0, 1}, false));              // order 0: under
    DrawItem control = Rect({600, 0}, {680, 720}, {0, 1, 0, 1}, true);  // order -9, screen
    control.order = -9;
    list.Add(control);
    r->Draw(list, CameraView{}, {0, 0, 0, 1});
    int w, h;
    auto px = r->ReadPixels(w, h);
    EXPECT_EQ(At(px, w, {640, 360}), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(px, w, {700, 360}), (Pixel{0, 0, 255}));
    EXPECT_EQ(At(px, w, {760, 360}), (Pixel{255, 0, 0}));
}

// Shapes drawn alike one after another go out in one call, in their order; a see-through
// one between opaque ones, and a text, each start another.
TEST(Renderer2D, ShapesDrawnAlikeInARowGoOutInOneCallInTheirOrder) {
    auto r = Headless();
    DrawList list;
    list.Add(Rect({500, 300}, {700, 400}, {1, 0, 0, 1}, true));
    list.Add(Rect({600, 300}, {800, 400}, {0, 0, 1, 1}, true));     // over the red, same call
    list.Add(Rect({750, 300}, {850, 400}, {0, 1, 0, 0.5f}, true));  // blends: a call of its own
    list.Add(Rect({840, 300}, {900, 400}, {1, 1, 1, 1}, true));     // opaque again: another
    DrawItem text;
    text.kind = ShapeKind::Text;
    text.text = "A";
    text.center = {100, 100};
    text.fontSize = 40;
    text.screenSpace = true;
    text.color = {1, 1, 1, 1};
    list.Add(text);
    list.Add(Rect({0, 600}, {100, 700}, {1, 1, 0, 1}, true));
    r->Draw(list, CameraView{}, {0, 0, 0, 1});
    EXPECT_EQ(r->Stats().calls, 5);  // red and blue; green; white; the text; yellow
    int w, h;
    auto px = r->ReadPixels(w, h);
    EXPECT_EQ(At(px, w, {550, 350}), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(px, w, {650, 350}), (Pixel{0, 0, 255}));
    EXPECT_EQ(At(px, w, {775, 350}), (Pixel{0, 128, 127}));  // half green over blue
    EXPECT_EQ(At(px, w, {845, 350}), (Pixel{255, 255, 255}));
    EXPECT_EQ(At(px, w, {50, 650}), (Pixel{255, 255, 0}));
}

// However big the output, a world point is drawn where the conversions put it on the
// letterboxed 1280x720 screen.
TEST(Renderer2D, ConversionsHoldAtEveryOutputSize) {
    const std::pair<int, int> sizes[] = {
        {1280, 720}, {640, 360}, {1920, 1080}, {1000, 1000}, {2000, 700}};
    Engine engine;
    engine.NewScene("T");
    SceneObject* cam = engine.CreateObject("Cam");
    cam->SetPosition({3, 1, -10});
    cam->SetRotationZ(20);
    cam->AddComponent<Camera>()->isMain = true;
    const Vec3 marks[] = {{3, 1, 0}, {-4, 2.5f, 0}, {8, -1, 0}};
    for (auto [w, h] : sizes) {
        auto r = Headless(w, h);
        DrawList list;
        for (Vec3 m : marks) {
            DrawItem dot;
            dot.kind = ShapeKind::Ellipse;
            dot.center = m.XY();
            dot.radii = {0.3f, 0.3f};
            dot.color = {1, 1, 1, 1};
            list.Add(dot);
        }
        r->Draw(list, Camera::Main()->View(), {0, 0, 0, 1});
        int pw, ph;
        auto px = r->ReadPixels(pw, ph);
        float scale = std::min(static_cast<float>(w) / 1280, static_cast<float>(h) / 720);
        ASSERT_EQ(pw, w);
        Vec2 bars((static_cast<float>(w) - 1280 * scale) / 2,
                  (static_cast<float>(h) - 720 * scale) / 2);
        for (Vec3 m : marks) {
            Vec2 at = bars + WorldToScreenMain(m) * scale;
            EXPECT_EQ(At(px, pw, at), (Pixel{255, 255, 255})) << w << "x" << h;
            EXPECT_EQ(At(px, pw, at + Vec2(0.5f, 0.5f) * (64 * scale)), (Pixel{0, 0, 0}))
                << w << "x" << h;
        }
    }
}
