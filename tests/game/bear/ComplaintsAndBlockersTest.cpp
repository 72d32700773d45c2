/*
 * Tests what happens when something stands in the bear's way: the complaint played while a drag
 * pulls against it, and the cinematic fired by the front feeler. Two smaller helpers, the fruit
 * hider and the height adjuster, use the same scene. The wall is in the feeler's reach from the
 * start, and SetUp runs no frame, so a test can still change fields before the first update.
 * Complaints are followed through the animation trace, because their order and timing matter.
 */
#include <gtest/gtest.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/Adjust.h"
#include "game/bear/BearControl.h"
#include "game/bear/CinematicFruitHider.h"
#include "game/bear/Complainer.h"
#include "game/bear/DragObject.h"
#include "game/bear/FrontTriggeredCinematic.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"
#include "game/level/Cinematic.h"
#include "tests/game/GameFixtures.h"

namespace {
// Counts its runs and does nothing else, so the bear is not put into a cinematic and the feeler
// keeps working between touches.
class CountedCinematic : public Cinematic {
public:
    COMPONENT_TYPE(CountedCinematic)
    int runs = 0;
    void Execute(BearControl*) override { ++runs; }
};
REGISTER_COMPONENT(CountedCinematic, Cinematic) {}

// The bear at x 0 with a wall 1.6 units ahead of it, on its front feeler.
class BlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        MakeCameraAndSurface(engine);
        bear = MakeStoryBear(engine);
        // The wall's near face is at 1.6 - 0.2 = 1.4, just past the feeler at x 1, and it shares
        // the bear's height.
        wall = MakeWall(engine, Vec2(1.6f, -3), Vec2(0.4f, 2));
    }
    Complainer* MakeComplainer() {
        auto* c = engine.CreateObject("Bush1")->AddComponent<Complainer>();
        c->control = bear.control;
        c->bear = bear.rig;
        c->raycaster = bear.front;
        c->fruit = bear.drag;
        return c;
    }
    // Runs the given time and returns the names of the animations that the bear's rig started, in
    // order. Adding 0.5 rounds to the nearest frame: 2.95 s is 177 frames.
    std::vector<std::string> Animations(double seconds) {
        std::vector<std::string> lines =
            TracedEvents("anim", [&] { Frames(engine, static_cast<int>(seconds * 60 + 0.5)); });
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // The quotes around the name keep out the lines of "DecoyBear".
            if (line.find("\"obj\":\"Bear\"") == std::string::npos) continue;
            // 8 is the length of the searched text, so `name` points at the first letter of the
            // value.
            size_t name = line.find("\"name\":\"") + 8;
            out.push_back(line.substr(name, line.find('"', name) - name));
        }
        return out;
    }

    Engine engine;
    StoryBear bear;
    BoxCollider2D* wall = nullptr;
};
}  // namespace

TEST_F(BlockerTest, ABlockedWayWithoutADragNeverStartsAComplaint) {
    MakeComplainer();
    EXPECT_TRUE(Animations(10).empty());
    // Shows that the silence comes from the lack of a drag and not from a wall the feeler missed.
    EXPECT_TRUE(bear.front->isBlocked);
}

TEST_F(BlockerTest, DraggingAgainstTheBlockComplainsInOrderAndClearsIdleBlockedAfter) {
    MakeComplainer();
    // Following needs a distance below this value, and no distance is below 0.
    bear.drag->distanceToFollow = 0;  // held, never brought near: the bear stays put
    Frames(engine, 1);
    engine.GetInput().PointerPress(ScreenOf(Vec2(4, 0)));
    bear.drag->dragging = true;
    EXPECT_TRUE(Animations(2.95).empty());
    // Within 3 to 3.5 s of the start: scratch, sit (no idle loop while it plays), the cry.
    std::vector<std::string> looks = Animations(0.6);
    ASSERT_EQ(looks, std::vector<std::string>{"blocked scratch"});
    EXPECT_TRUE(bear.walk->idleBlocked);
    bear.drag->dragging = false;  // the complaint already under way plays out
    looks = Animations(2.4);
    EXPECT_EQ(looks, (std::vector<std::string>{"sit", "blocked", "idle_sit"}));
    EXPECT_FALSE(bear.walk->idleBlocked);
    EXPECT_FALSE(bear.State().GetCurrent(0)->loop);
    Frames(engine, 120);
    EXPECT_EQ(bear.Current(), "idle_sit");
}

TEST_F(BlockerTest, AComplaintCutShortLetsTheBearIdleAgainOnceItsBlockerIsGone) {
    Complainer* complainer = MakeComplainer();
    bear.drag->distanceToFollow = 0;
    Frames(engine, 1);
    engine.GetInput().PointerPress(ScreenOf(Vec2(4, 0)));
    bear.drag->dragging = true;
    Frames(engine, 215);  // 3.6 s: the complaint has begun
    ASSERT_EQ(bear.Current(), "blocked scratch");
    // Replacing the scratch means its completion, which would lead on to the sit, does not come,
    // so idleBlocked stays set until the complainer itself goes away.
    bear.State().SetAnimation(0, "walk", true);  // led away: the scratch never completes
    Frames(engine, 120);
    EXPECT_TRUE(bear.walk->idleBlocked);
    engine.Destroy(complainer->Object());
    Frames(engine, 1);
    EXPECT_FALSE(bear.walk->idleBlocked);
}

TEST_F(BlockerTest, TheFrontTriggerFiresOnTheFirstTouchAndAgainOnlyAfterALetGo) {
    auto* cinematic = engine.CreateObject("Scene")->AddComponent<CountedCinematic>();
    auto* front = bear.front->Object()->AddComponent<FrontTriggeredCinematic>();
    front->toTrigger = cinematic;
    front->triggerer = wall->Object();
    front->raycaster = bear.front;
    Frames(engine, 10);
    EXPECT_EQ(cinematic->runs, 1);
    // The feeler needs a few frames without contact to count as let go; the return to 1.6 is then
    // a new touch.
    wall->Object()->SetPosition(Vec3(10, -3, 0));
    Frames(engine, 3);
    wall->Object()->SetPosition(Vec3(1.6f, -3, 0));
    Frames(engine, 10);
    EXPECT_EQ(cinematic->runs, 2);
    // Something else on the feeler is not the trigger.
    front->triggerer = bear.fruitRest;
    wall->Object()->SetPosition(Vec3(10, -3, 0));
    Frames(engine, 2);
    wall->Object()->SetPosition(Vec3(1.6f, -3, 0));
    Frames(engine, 2);
    EXPECT_EQ(cinematic->runs, 2);
}

TEST_F(BlockerTest, TheFruitHidesWhileTheBlockerIsOn) {
    SceneObject* blocker = engine.CreateObject("Blocker");
    SceneObject* shown = engine.CreateObject("Shown fruit");
    // The hider has an object of its own, so it keeps running while the fruit it switches is
    // inactive.
    auto* hider = engine.CreateObject("Hider")->AddComponent<CinematicFruitHider>();
    hider->blocker = blocker;
    hider->fruit = shown;
    Frames(engine, 1);
    EXPECT_FALSE(shown->ActiveSelf());
    blocker->SetActive(false);
    Frames(engine, 1);
    EXPECT_TRUE(shown->ActiveSelf());
}

TEST_F(BlockerTest, AdjustMovesEveryTargetToTheBearsHeightOnceForTheBearOnly) {
    SceneObject* a = MakeMarker(engine, "Checkpoint2", Vec2(30, -3));
    SceneObject* b = MakeMarker(engine, "Camera marker", Vec2(40, 2));
    auto* zone = engine.CreateObject("Adjust")->AddComponent<Adjust>();
    zone->targets = {a, b};
    // The fruit is at y 5, so a marker moved by this contact would show 5 instead of -3.
    zone->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});
    EXPECT_EQ(a->Position().y, -3);
    bear.object->SetPosition(Vec3(0, -1.5f, 0));
    zone->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_EQ(a->Position(), Vec3(30, -1.5f, 0));
    EXPECT_EQ(b->Position(), Vec3(40, -1.5f, 0));
    // A second entry at another height changes nothing: the markers keep the -1.5 of the first.
    bear.object->SetPosition(Vec3(0, 0, 0));
    zone->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_EQ(a->Position().y, -1.5f);
}
