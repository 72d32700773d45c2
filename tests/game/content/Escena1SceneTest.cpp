#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas/AnchoredRect.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "game/bear/BearControl.h"
#include "game/core/Util.h"
#include "game/level/ChangeScene.h"
#include "game/level/LevelRestarter.h"
#include "tests/game/GameFixtures.h"

namespace {
std::string ScenePath() {
    return ContentFiles::Path("scenes/Escena1.json");
}
}  // namespace

TEST(Escena1Scene, HoldsTheObjectsThatScriptsName) {
    Engine engine;
    ContentErrors errors;
    auto scene = LoadSceneFile(ScenePath(), errors);
    ASSERT_TRUE(scene) << errors.Text();
    engine.Install(std::move(scene));
    auto named = [&](const std::string& name) {  // active or not (the blocker starts off)
        for (auto& o : engine.CurrentScene()->Objects())
            if (o->name == name) return true;
        return false;
    };
    for (const char* name :
         {"Bear", "DecoyBear", "Fruit", "FruitButton", "MenuButton", "Resume", "Restart",
          "MainMenuButton", "Quit", "SecretsPanel", "Paw", "Franjas", "MainCamera", "ScreenChange1",
          "ScreenChange2", "Checkpoint1", "Checkpoint2", "Input blocker", "Fruit icon"})
        EXPECT_TRUE(named(name)) << name;
}

namespace {
// Escena1 installed as the running scene, with its objects started.
class Escena1Level : public ::testing::Test {
protected:
    void SetUp() override {
        ContentErrors errors;
        auto scene = LoadSceneFile(ScenePath(), errors);
        ASSERT_TRUE(scene) << errors.Text();
        engine.Install(std::move(scene));
        engine.RunFrame();
        bear = engine.FindObjectOfType<BearControl>();
        ASSERT_NE(bear, nullptr);
    }
    void RunUntilTheBearIsFree() {
        for (int i = 0; i < 60 * 10 && bear->inCinematic; ++i) engine.RunFrame();
        ASSERT_FALSE(bear->inCinematic);
    }

    Engine engine;
    BearControl* bear = nullptr;
};
}  // namespace

// Wherever the bear sits waiting for the player, a press on the fruit button must land
// more than 5 units from it: a nearer press would count as bringing the fruit near at once.
TEST_F(Escena1Level, AFruitButtonPressLandsFarFromEveryPlaceWhereTheBearWaits) {
    std::vector<CheckpointOwner> places = {bear->ownCheckpoint};
    for (ChangeScene* change : engine.FindObjectsOfType<ChangeScene>())
        places.push_back({change->checkpoint.respawnPoint, change->targetCamera});
    SceneObject* button = engine.FindObject("FruitButton");
    ASSERT_NE(button, nullptr);
    Camera* main = Camera::Main();
    for (const CheckpointOwner& place : places) {
        ASSERT_TRUE(place.respawnPoint && place.cameraPosition);
        main->Object()->SetPosition(place.cameraPosition->Position());
        main->SetOrthographicSize(place.cameraPosition->GetComponent<Camera>()->OrthographicSize());
        std::optional<Vec2> press = ControlCenter(button);
        ASSERT_TRUE(press);
        Vec3 landed = ScreenToWorldMain(*press);
        Vec3 seat = place.respawnPoint->Position();
        EXPECT_GT(std::hypot(landed.x - seat.x, landed.y - seat.y), 5.0f)
            << place.respawnPoint->name;
    }
}

// Brought to the bear and led to a stop beside it, the fruit settles on the finger without
// swaying past it, so the bear sits facing the way it walked to the fruit.
TEST_F(Escena1Level, TheFruitSettlesWithoutSwayAndTheBearEndsFacingIt) {
    RunUntilTheBearIsFree();                         // the opening
    for (int i = 0; i < 90; ++i) engine.RunFrame();  // the guard's blocker comes down
    SceneObject* fruit = engine.FindObject("Fruit");
    ASSERT_NE(fruit, nullptr);
    auto step = [&](auto&& feed) {
        engine.GetInput().BeginFrame();
        feed(engine.GetInput());
        engine.RunFrame();
    };
    Vec3 seat = bear->Object()->Position();
    step([&](Input& in) { in.PointerPress(*ControlCenter(engine.FindObject("FruitButton"))); });
    step([&](Input& in) { in.PointerMove(ScreenOf(seat.XY() + Vec2(0, 1))); });
    // Right, then back to a stop left of where it turned: the bear arrives walking left.
    struct Leg {
        float x;
        float facing;
    } legs[] = {{seat.x + 4, 1}, {seat.x + 2, -1}};
    for (const Leg& leg : legs) {
        // A finger's glide over half a second, then still.
        Vec2 stop(leg.x, seat.y + 1);
        Vec2 start = engine.FindObject("Fruit handle")->Position().XY();
        float from = fruit->Position().x;
        for (int i = 1; i <= 30; ++i)
            step(
                [&](Input& in) { in.PointerMove(ScreenOf(start + (stop - start) * (i / 30.0f))); });
        float overshoot = 0;
        for (int i = 0; i < 60 * 3; ++i) {
            step([&](Input& in) { in.PointerMove(ScreenOf(stop)); });
            float past = (fruit->Position().x - stop.x) * (stop.x > from ? 1.0f : -1.0f);
            overshoot = std::max(overshoot, past);
        }
        EXPECT_LT(overshoot, 0.001f) << leg.x;
        EXPECT_NEAR(bear->Object()->Position().x, stop.x, 0.1f) << leg.x;
        EXPECT_EQ(bear->Object()->LocalScale().x > 0 ? 1.0f : -1.0f, leg.facing) << leg.x;
    }
}

// The transition hands the bear back on the new screen only once the camera's glide has
// settled on the screen's marker.
TEST_F(Escena1Level, TheCameraGlideSettlesBeforeEachTransitionEnds) {
    RunUntilTheBearIsFree();  // the opening
    std::vector<ChangeScene*> changes = engine.FindObjectsOfType<ChangeScene>();
    std::sort(changes.begin(), changes.end(), [](ChangeScene* a, ChangeScene* b) {
        return a->Object()->Position().x < b->Object()->Position().x;
    });
    ASSERT_FALSE(changes.empty());
    for (ChangeScene* change : changes) {
        change->pass = false;  // armed, as the scenes that open a disarmed zone do
        Util::SetPosX(bear->Object(), change->Object()->Position().x);
        engine.RunFrame();
        ASSERT_TRUE(bear->inCinematic) << change->Object()->name;
        RunUntilTheBearIsFree();
        Vec3 camera = Camera::Main()->Object()->Position();
        Vec3 marker = change->targetCamera->Position();
        EXPECT_NEAR(camera.x, marker.x, 0.05f) << change->Object()->name;
        EXPECT_NEAR(camera.y, marker.y, 0.05f) << change->Object()->name;
    }
}

namespace {
// Whether every sampled point of the frame shows the paw's cover colour.
bool AllCover(const std::vector<unsigned char>& px, int w, int h) {
    const unsigned char* cover = px.data();  // the top-left corner is cover whenever any is
    for (int y = 5; y < h; y += 40)
        for (int x = 5; x < w; x += 40) {
            const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] != cover[0] || p[1] != cover[1] || p[2] != cover[2]) return false;
        }
    return true;
}
}  // namespace

// From the moment the paw has shut over the old scene until the new scene's paw opens,
// every frame drawn is the cover alone: neither the old scene nor the unplaced new one.
TEST(Escena1Restart, ThePawCoversEveryFrameBetweenItsCloseAndTheNewScenesOpening) {
    Engine engine;
    engine.SetSceneSource(ContentSceneSource());
    ASSERT_TRUE(engine.LoadScene("Escena1"));
    std::string error;
    auto renderer = Renderer2D::CreateHeadless(1280, 720, error);
    ASSERT_TRUE(renderer) << error;
    for (int i = 0; i < 60 * 3; ++i) engine.RunFrame();  // past the opening
    LevelRestarter* restarter = LevelRestarter::Instance();
    BearControl* bear = engine.FindObjectOfType<BearControl>();
    ASSERT_TRUE(restarter && bear);
    restarter->Restart(*bear->checkpoint);
    Scene* old = engine.CurrentScene();
    int w = 0, h = 0, shut = 0, newShut = 0;
    // The paw takes 1.5 s to close and the reload starts at 2 s.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        engine.RunFrame();
        renderer->Render();
        bool cover = AllCover(renderer->ReadPixels(w, h), w, h);
        bool reloaded = engine.CurrentScene() != old;
        if (frame >= 91 && !reloaded) {
            EXPECT_TRUE(cover) << "old scene shows " << frame << " frames after the restart";
            shut += cover;
        }
        if (reloaded && newShut == 0) {
            EXPECT_TRUE(cover) << "the new scene shows before its paw opens";
            newShut += cover;
        } else if (reloaded) {
            EXPECT_FALSE(cover) << "the new scene's paw opens in the frame after its first";
            break;
        }
    }
    EXPECT_GT(shut, 25);
    EXPECT_EQ(newShut, 1);
}
