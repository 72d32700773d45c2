/*
 * Checks the conversion between world points and pixels of the 1280x720 logical screen, and which
 * camera it goes through. Each test builds its own engine and scene first, because the conversions
 * take no camera argument and look up the scene's main one. A camera's orthographic size is half
 * its view height in world units, so 360 / size gives the pixels per unit.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

namespace {
// Reaches the engine through Engine::Get(), so the calling test needs a live Engine with a scene.
// The tag makes this camera the main one without setting isMain.
Camera* MakeCamera(Vec3 pos, float angle, float size) {
    SceneObject* o = Engine::Get().CreateObject("MainCamera");
    o->tag = "MainCamera";
    o->SetPosition(pos);
    o->SetRotationZ(angle);
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
}
}  // namespace

TEST(Camera, KnownPointsLandWhereTheViewSaysTheyDo) {
    Engine engine;
    engine.NewScene("T");
    MakeCamera({10, -2, -10}, 0, 5.6f);
    EXPECT_EQ(WorldToScreenMain({10, -2, 0}), Vec2(640, 360));
    Vec2 top = WorldToScreenMain({10, 3.6f, 0});  // half a view height above
    EXPECT_NEAR(top.x, 640, 1e-3);
    EXPECT_NEAR(top.y, 0, 1e-3);
    Vec2 right = WorldToScreenMain({10 + 5.6f * 16 / 9, -2, 0});
    EXPECT_NEAR(right.x, 1280, 1e-2);
    EXPECT_EQ(ScreenToWorldMain({640, 360}).z, -10);  // the camera's depth is kept
}

// At size 5 a unit is 360 / 5 = 72 pixels, so one unit to the turned camera's left lands 72 pixels
// above centre.
TEST(Camera, TurnedCameraShowsTheWorldTurnedTheOtherWay) {
    Engine engine;
    engine.NewScene("T");
    MakeCamera({0, 0, 0}, 90, 5);
    // With the camera turned a quarter left, a point to its left appears above centre.
    Vec2 p = WorldToScreenMain({-1, 0, 0});
    EXPECT_NEAR(p.x, 640, 1e-3);
    EXPECT_NEAR(p.y, 360 - 72, 1e-3);
}

TEST(Camera, ConversionsRoundTrip) {
    struct Case {
        Vec3 camPos;
        float angle, size;
    };
    // The last case is the hardest on precision: floats near 1000 are about 0.00006 apart, and at
    // 720 pixels a unit that is about 0.04 pixel, so the round trip cannot be compared exactly.
    const Case cases[] = {{{0, 0, -10}, 0, 5.6f},
                          {{37.5f, -3, -10}, 0, 2},
                          {{-12, 8, 0}, 30, 5.6f},
                          {{5, 5, -1}, -135, 9},
                          {{1000, 0, -10}, 180, 0.5f}};
    const Vec2 screens[] = {{0, 0}, {640, 360}, {1279, 719}, {100.5f, 600.25f}};
    for (const Case& c : cases) {
        Engine engine;
        engine.NewScene("T");
        MakeCamera(c.camPos, c.angle, c.size);
        for (Vec2 s : screens) {
            Vec2 back = WorldToScreenMain(ScreenToWorldMain(s));
            EXPECT_NEAR(back.x, s.x, 2e-2) << c.angle << " " << c.size;
            EXPECT_NEAR(back.y, s.y, 2e-2) << c.angle << " " << c.size;
        }
    }
}

TEST(Camera, MainIsTheMarkedOrTaggedOneAndBareScenesStillConvert) {
    Engine engine;
    engine.NewScene("T");
    EXPECT_EQ(Camera::Main(), nullptr);
    // With no main camera the conversion still answers, and puts the world origin at the screen's
    // centre.
    EXPECT_EQ(WorldToScreenMain({0, 0, 0}), Vec2(640, 360));
    SceneObject* other = engine.CreateObject("Side");
    // A camera with neither the mark nor the tag is not picked, even when it is the sole one.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject* marked = engine.CreateObject("Marked");
    auto* cam = marked->AddComponent<Camera>();
    cam->isMain = true;
    EXPECT_EQ(Camera::Main(), cam);
    marked->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
