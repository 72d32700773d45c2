/*
 * Checks where anchored rectangles land in canvas and screen pixels, and the way back from a
 * screen point to an anchored position. Both spaces have y growing downward, with anchor (0, 0) at
 * the parent's top left. A rectangle is as large as the span between its anchors plus sizeDelta,
 * and here its centre lies at the middle of the anchors plus anchoredPosition. A parent's scale
 * and rotation then carry its children along.
 */
#include <gtest/gtest.h>

#include "tests/engine/canvas/CanvasTestScene.h"

namespace {
// The corners must come clockwise from the top left, so a right rectangle in another order fails
// too.
void ExpectCorners(const std::array<Vec2, 4>& got, Vec2 topLeft, Vec2 bottomRight,
                   const std::string& what) {
    const Vec2 want[4] = {
        topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[static_cast<size_t>(i)].x, want[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(got[static_cast<size_t>(i)].y, want[i].y, 1e-3) << what << " corner " << i;
    }
}
}  // namespace

// Canvas pixels are the same at both scales; screen pixels follow the scale.
TEST(AnchoredRect, CornersForStretchCentreAndCornerAnchorsAtTwoScales) {
    struct Case {
        std::string name;
        Vec2 amin, amax, pos, size;
        Vec2 topLeft, bottomRight;  // canvas pixels of a 1920x1080 canvas
    };
    // "stretch" spans the whole canvas less its sizeDelta: 1920 - 40 = 1880 wide around 960, so 20
    // to 1900. "centre" has equal anchors, so sizeDelta is its full size: 100 wide around 960 + 10
    // = 970, so 920 to 1020.
    const Case cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0, 0}, {-40, -20}, {20, 10}, {1900, 1070}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {920, 495}, {1020, 545}},
        {"top left", {0, 0}, {0, 0}, {60, 40}, {100, 50}, {10, 15}, {110, 65}},
        {"bottom right", {1, 1}, {1, 1}, {-60, -40}, {100, 50}, {1810, 1015}, {1910, 1065}},
        {"bottom strip", {0, 1}, {1, 1}, {0, -50}, {0, 100}, {0, 980}, {1920, 1080}},
    };
    for (Vec2 reference : {Vec2(1920, 1080), Vec2(1280, 720)}) {
        float k = reference.x / 1920;  // the 1280 canvas is the same layout two thirds as big
        for (const Case& c : cases) {
            Engine engine;
            engine.NewScene("T");
            SceneObject* canvas = MakeCanvas(reference);
            SceneObject* o = MakeControl("c", canvas, c.amin, c.amax, c.pos * k, c.size * k);
            auto* rect = o->GetComponent<AnchoredRect>();
            ExpectCorners(rect->GetWorldCorners(), c.topLeft * k, c.bottomRight * k, c.name);
            // The screen is 1280 wide, so the scale is 2/3 for the 1920 canvas and 1 for the 1280
            // one. With k at 1 and 2/3, k * s is 2/3 both times: the layout covers the same screen
            // pixels.
            float s = canvas->GetComponent<Canvas>()->ScaleX();
            EXPECT_NEAR(s, 1280 / reference.x, 1e-6);
            ExpectCorners(rect->GetScreenCorners(), c.topLeft * (k * s), c.bottomRight * (k * s),
                          c.name);
        }
    }
}

TEST(AnchoredRect, ChildrenFollowTheParentsScaleAndRotationAboutItsPivot) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel =
        MakeControl("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    SceneObject* child = MakeControl("child", panel, {1, 0}, {1, 0}, {0, 0}, {20, 20});
    // The panel's top-right corner is at (740, 310), 100 right of and 50 above its centre (640,
    // 360). Doubled about that centre it moves to (840, 260), and the child of 20 becomes 40 wide
    // around it.
    panel->SetLocalScale({2, 2, 1});
    // The child's centre sits on the panel's top-right corner, which scaling doubles away.
    ExpectCorners(child->GetComponent<AnchoredRect>()->GetWorldCorners(), {820, 240}, {860, 280},
                  "scaled");
    panel->SetLocalScale({1, 1, 1});
    panel->SetLocalRotation({0, 0, 90});  // a quarter turn counter-clockwise
    auto c = child->GetComponent<AnchoredRect>()->GetWorldCorners();
    // The midpoint of two opposite corners is the centre at any rotation.
    Vec2 centre = (c[0] + c[2]) / 2;
    // The offset (100, -50) from the pivot turns into (-50, -100), because y points down: the
    // corner right of the centre and above it ends up left of it and higher.
    EXPECT_NEAR(centre.x, 640 - 50, 1e-3);
    EXPECT_NEAR(centre.y, 360 - 100, 1e-3);
}

// What the paw transition does: a screen point becomes the anchored position of a
// centre-anchored child, which then sits on that point.
TEST(AnchoredRect, ScreenToLocalPointPlacesACentredChildOnThePoint) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* canvas = MakeCanvas({1920, 1080});
    SceneObject* area = MakeControl("area", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, false);
    SceneObject* paw = MakeControl("paw", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    Vec2 screen(1000, 200);
    auto* pawRect = paw->GetComponent<AnchoredRect>();
    pawRect->anchoredPosition = area->GetComponent<AnchoredRect>()->ScreenToLocalPoint(screen);
    // A 1920 canvas on a 1280 screen has 1.5 canvas pixels per screen pixel, so 360 right of the
    // centre becomes 540.
    EXPECT_NEAR(pawRect->anchoredPosition.x, (1000 - 640) * 1.5f, 1e-3);
    auto center = ControlCenter(paw);
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 1000, 1e-3);
    EXPECT_NEAR(center->y, 200, 1e-3);
    // An object that is no control has no centre, so the result is empty.
    EXPECT_FALSE(ControlCenter(engine.CreateObject("world thing")));
}
