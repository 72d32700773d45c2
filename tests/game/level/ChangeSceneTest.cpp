/*
 * Tests the zone that moves the game to another screen: when the player enters, it runs a
 * transition, hands its checkpoint to the bear and glides the main camera to a marker, zooming if
 * the marker has a camera. Each test builds a zone with MakeZone, fires it through Enter and then
 * steps frames to watch the camera. The zone's `pass` flag is set by the first entry, and a later
 * entry then has no effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/bear/BearControl.h"
#include "game/level/ChangeScene.h"
#include "game/level/Cinematic.h"

namespace {
// Takes the place of a real transition and only counts its runs, so the tests can tell one firing
// from two.
class CountingCinematic : public Cinematic {
public:
    COMPONENT_TYPE(CountingCinematic)
    int runs = 0;
    void Execute(BearControl*) override { ++runs; }
};
REGISTER_COMPONENT(CountingCinematic, Cinematic) {}

// A camera at x = 0 with the default zoom, a zone whose marker is built per test, and an
// inert bear tagged "Player".
class ChangeSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        SceneObject* camObj = engine.CreateObject("MainCamera");
        camObj->SetPosition(Vec3(0, 0, -10));
        mainCam = camObj->AddComponent<Camera>();
        mainCam->isMain = true;
        cinematic = engine.CreateObject("Transition")->AddComponent<CountingCinematic>();
        SceneObject* bearObj = engine.CreateObject("Bear");
        bearObj->tag = "Player";
        bearObj->SetActive(false);  // an inert bear: its creation waits for the flag
        bear = bearObj->AddComponent<BearControl>();
        bear->decoy = true;
        bearObj->SetActive(true);
    }
    // The zone with a marker at `marker`, carrying a camera of `size` unless it is 0.
    ChangeScene* MakeZone(Vec3 marker, float size) {
        SceneObject* target = engine.CreateObject("Cam2");
        target->SetPosition(marker);
        if (size > 0) target->AddComponent<Camera>()->orthographicSize = size;
        SceneObject* zoneObj = engine.CreateObject("ScreenChange1");
        // Switched on only after its fields are filled in, so that whatever the zone does on
        // waking finds the marker, the transition and the respawn point.
        zoneObj->SetActive(false);
        auto* zone = zoneObj->AddComponent<ChangeScene>();
        zone->targetCamera = target;
        zone->transition = cinematic;
        zone->checkpoint.respawnPoint = engine.CreateObject("Checkpoint1");
        zoneObj->SetActive(true);
        return zone;
    }
    // Calls the trigger handler directly, so no test depends on colliders or on objects really
    // overlapping.
    void Enter(ChangeScene* zone, SceneObject* who) { zone->OnTriggerEnter(Contact{who, nullptr}); }
    Vec3 CamPos() const { return mainCam->Object()->Position(); }
    // Frames until the glide brings the camera's x within 0.01 of `x` (at most `limit`).
    int FramesUntilX(float x, int limit) {
        int frames = 0;
        // Looks at x alone, and gives 0 when the camera is already there. A result equal to
        // `limit` means it did not arrive in time, which the callers assert against.
        while (std::fabs(CamPos().x - x) > 0.01f && frames < limit) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }

    Engine engine;
    Camera* mainCam = nullptr;
    CountingCinematic* cinematic = nullptr;
    BearControl* bear = nullptr;
};
}  // namespace

TEST_F(ChangeSceneTest, TakesTheMarkerAsItsCameraPoint) {
    ChangeScene* zone = MakeZone(Vec3(20, 0, -10), 8);
    // MakeZone leaves cameraPosition unset, so the zone itself must have filled it in from
    // targetCamera by now, before any frame has run.
    EXPECT_EQ(zone->checkpoint.cameraPosition, zone->targetCamera);
}

TEST_F(ChangeSceneTest, IgnoresWhatIsNotThePlayer) {
    ChangeScene* zone = MakeZone(Vec3(20, 0, -10), 8);
    Enter(zone, engine.CreateObject("Leaf"));
    engine.RunFrame();
    EXPECT_EQ(cinematic->runs, 0);
    EXPECT_FALSE(zone->pass);
    EXPECT_EQ(CamPos(), Vec3(0, 0, -10));
}

TEST_F(ChangeSceneTest, FiresOnceAndHandsItsCheckpointToTheBear) {
    ChangeScene* zone = MakeZone(Vec3(20, 0, -10), 8);
    Enter(zone, bear->Object());
    EXPECT_EQ(cinematic->runs, 1);
    EXPECT_TRUE(zone->pass);
    EXPECT_EQ(bear->checkpoint, &zone->checkpoint);
    // Without this reset the pointer would still be the zone's, and a second hand-over could not
    // be noticed.
    bear->checkpoint = &bear->ownCheckpoint;
    Enter(zone, bear->Object());
    EXPECT_EQ(cinematic->runs, 1);
    EXPECT_EQ(bear->checkpoint, &bear->ownCheckpoint);
}

TEST_F(ChangeSceneTest, GlidesToTheMarkerAndZoomsWithinEightTenthsOfTheTime) {
    ChangeScene* zone = MakeZone(Vec3(20, 3, -12), 8);
    Enter(zone, bear->Object());
    for (int i = 0; i < 95; ++i) engine.RunFrame();  // 96 steps of 1/60 s: 1.6 s
    // 1.6 s is eight tenths of 2 s. The zoom starts at 5.6 and must still be short of 8 here, then
    // reach it in the very next frame.
    EXPECT_LT(mainCam->OrthographicSize(), 8);
    engine.RunFrame();
    EXPECT_NEAR(mainCam->OrthographicSize(), 8, 1e-4);
    int frames = FramesUntilX(20, 2000);
    ASSERT_LT(frames, 2000);
    Vec3 reached = CamPos();
    EXPECT_NE(reached.y, 0);  // all three coordinates move
    engine.RunFrame();
    EXPECT_EQ(CamPos(), reached);  // the glide has ended
    EXPECT_NEAR(mainCam->OrthographicSize(), 8, 1e-4);
}

TEST_F(ChangeSceneTest, MarkerAlreadyThereEndsAtOnceAndKeepsTheZoom) {
    // Only x is close, 0.005 away, while y is 4 off. The camera must stay at y = 0 all the same:
    // nearness in x is enough to end the glide, and the zoom to 8 is skipped with it.
    ChangeScene* zone = MakeZone(Vec3(0.005f, 4, -10), 8);
    Enter(zone, bear->Object());
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(CamPos(), Vec3(0, 0, -10));
    EXPECT_EQ(mainCam->OrthographicSize(), 5.6f);
}

TEST_F(ChangeSceneTest, MarkerWithoutACameraGlidesAndKeepsTheZoom) {
    // A size of 0 makes MakeZone leave the Camera off the marker, so there is no zoom to take
    // over.
    ChangeScene* zone = MakeZone(Vec3(20, 0, -10), 0);
    Enter(zone, bear->Object());
    ASSERT_LT(FramesUntilX(20, 2000), 2000);
    EXPECT_EQ(mainCam->OrthographicSize(), 5.6f);
}

// The bear reads its checkpoint at a restart, long after the zone may have gone.
TEST_F(ChangeSceneTest, DestroyedZoneIsKeptWhileItsCheckpointIsTheBears) {
    ChangeScene* zone = MakeZone(Vec3(20, 0, -10), 8);
    Enter(zone, bear->Object());
    // The bear's pointer leads into the zone itself, so freeing the zone now would leave it
    // dangling. The scene holds the zone in its graveyard until the bear changes to another
    // checkpoint, and the next frame lets it go.
    engine.Destroy(zone->Object());
    engine.RunFrame();
    ASSERT_EQ(engine.CurrentScene()->GraveyardSize(), 1u);
    EXPECT_EQ(bear->checkpoint->respawnPoint->name, "Checkpoint1");
    bear->UseCheckpoint(bear->ownCheckpoint, nullptr);
    engine.RunFrame();
    EXPECT_EQ(engine.CurrentScene()->GraveyardSize(), 0u);
}
