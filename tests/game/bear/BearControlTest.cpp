/*
 * Checks who decides where the bear goes: a followed fruit, a cinematic, or a jump. The fixture
 * puts the bear at x 0, so its x reads as the distance covered, and counts landings through
 * onJumpFinished. Tests set the drag flags by hand, step frames at 60 per second and read the
 * results from the walk, the two rigs and the counter. Cinematic start and end are static callback
 * lists shared by the whole process, and they act at once, without a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"
#include "game/level/Cinematic.h"
#include "tests/game/GameFixtures.h"

namespace {
class BearControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        MakeCameraAndSurface(engine);
        bear = MakeStoryBear(engine, {.position = {0, 0}});
        landings = engine.CreateObject("Landings")->AddComponent<CallCounter>();
        bear.control->onJumpFinished.Add(landings, &CallCounter::Count);
        Frames(engine, 1);
    }
    // A drag under way with the fruit body at `fruitX` (the handle follows the finger; the
    // fruit body stands where the scene's spring would have pulled it).
    void DragFruitTo(float fruitX, bool near) {
        // Sets the flags directly instead of going through a pointer, so a test must either hold
        // the pointer down or clear `dragging` again, or the next frame ends the drag.
        bear.drag->dragging = true;
        bear.drag->following = near;
        bear.fruit->SetPosition(Vec2(fruitX, 0));
    }
    // Takes two frames, which count towards the jump's time: the key goes down in the first and up
    // in the second, so that a later call is a new press.
    void PressSpace() {
        Frame(engine, [](Input& in) { in.KeyPress(Key::Space); });
        Frame(engine, [](Input& in) { in.KeyRelease(Key::Space); });
    }
    Engine engine;
    StoryBear bear;
    CallCounter* landings = nullptr;
};
}  // namespace

TEST_F(BearControlTest, AFruitNeverBroughtNearIsNotFollowed) {
    DragFruitTo(6, false);
    bear.drag->dragging = false;  // no pointer in this test; keep the drag from ending
    Frames(engine, 60);
    EXPECT_FALSE(bear.walk->target);
    EXPECT_EQ(bear.X(), 0);
}

TEST_F(BearControlTest, AFollowedFruitBecomesTheWalkTarget) {
    DragFruitTo(6, true);
    bear.drag->dragging = false;
    Frames(engine, 1);
    EXPECT_EQ(bear.walk->target.Get(), bear.fruit->Object());
    // Two seconds suffice for the 6 units, and the exact comparison below shows that the bear
    // stops on the target without overshooting.
    Frames(engine, 120);
    EXPECT_EQ(bear.X(), 6);
}

TEST_F(BearControlTest, ACinematicTakesTheBearAndItsEndGivesItBackSeated) {
    // The pointer is held from here on, so that the drag set up next is still alive when the
    // cinematic starts.
    Frame(engine, [](Input& in) { in.PointerPress(Vec2(640, 360)); });
    DragFruitTo(6, true);
    Frames(engine, 5);
    ASSERT_TRUE(bear.walk->isRunning || bear.walk->isWalking);

    Cinematic::TriggerStart();
    EXPECT_TRUE(bear.control->inCinematic);
    EXPECT_FALSE(bear.drag->dragging);
    EXPECT_FALSE(bear.drag->following);
    EXPECT_EQ(bear.walk->walkDistance, 0.01f);
    // No finite distance exceeds an infinite one, whatever spot the scene picks.
    EXPECT_TRUE(std::isinf(bear.walk->runDistance));
    // The walk's target is the scene's business now.
    SceneObject* spot = MakeMarker(engine, "Spot", Vec2(-1, 0));
    bear.walk->target = spot;
    Frames(engine, 2);
    EXPECT_EQ(bear.walk->target.Get(), spot);

    // Switched off first, so that the check below proves the cinematic's end turns walking on
    // again.
    bear.walk->SetEnabled(false);
    Cinematic::TriggerEnd();
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_TRUE(bear.walk->Enabled());
    EXPECT_FALSE(bear.walk->target);
    EXPECT_EQ(bear.walk->walkDistance, bear.control->fruitFollowTreshold);
    EXPECT_EQ(bear.walk->runDistance, bear.control->runDistance);
    float x = bear.X();
    Frames(engine, 30);
    EXPECT_EQ(bear.X(), x);
    EXPECT_FALSE(bear.walk->target);
}

TEST_F(BearControlTest, AJumpHidesTheBearAndLandsItAtTheMarker) {
    // The marker is at (3, 1) and the bear at y -1, so the two heights differ: the landing takes x
    // 3 from the marker but keeps the bear's own y.
    bear.object->SetPosition(Vec3(0, -1, 0));
    PressSpace();
    EXPECT_TRUE(bear.control->inCinematic);
    EXPECT_FALSE(bear.walk->Enabled());
    EXPECT_FALSE(bear.rig->MeshVisible());
    EXPECT_TRUE(bear.decoy->MeshVisible());
    EXPECT_EQ(bear.Current(), "walk");
    EXPECT_EQ(bear.DecoyState().GetCurrent(0)->name, "jump_front");
    // Another completion on the decoy's rig is not the landing.
    bear.DecoyState().SetAnimation(1, "sit", false);
    // With the two frames of PressSpace this is frame 42, or 0.7 s: still in the air, and the
    // bear's object has not moved. The next 30 frames reach 1.2 s, by when it has landed.
    Frames(engine, 40);
    EXPECT_EQ(landings->calls, 0);
    EXPECT_EQ(bear.X(), 0);
    EXPECT_TRUE(bear.control->inCinematic);
    Frames(engine, 30);
    EXPECT_EQ(landings->calls, 1);
    EXPECT_EQ(bear.X(), bear.jumpOffset->Position().x);
    EXPECT_EQ(bear.object->Position().y, -1);
    EXPECT_TRUE(bear.rig->MeshVisible());
    EXPECT_FALSE(bear.decoy->MeshVisible());
    EXPECT_EQ(bear.DecoyState().GetCurrent(0)->name, "walk");
    EXPECT_TRUE(bear.walk->Enabled());
    EXPECT_FALSE(bear.control->inCinematic);
    // With nothing to walk to, the bear sits down instead of walking on the spot.
    EXPECT_EQ(bear.Current(), "sit");
    Frames(engine, 120);
    EXPECT_EQ(landings->calls, 1);
    EXPECT_EQ(bear.Current(), "idle_sit");
}

TEST_F(BearControlTest, ASecondPressDuringAJumpRestartsItAndLandsOnce) {
    PressSpace();
    Frames(engine, 30);
    // Comes 32 frames after the first press, while that jump is still in the air. Had both jumps
    // been left to finish, the counter would read 2.
    PressSpace();
    Frames(engine, 120);
    EXPECT_EQ(landings->calls, 1);
    EXPECT_EQ(bear.X(), bear.jumpOffset->Position().x);
}

// The level's end walls hold a jump too: the bear lands with the solid in its feeler's
// reach, never beyond it and never behind its take-off; a trigger zone stops nothing.
TEST_F(BearControlTest, AJumpLandsShortOfASolidInItsWay) {
    float reach = bear.front->Object()->Position().x - bear.X();
    float full = bear.jumpOffset->Position().x;
    struct Case {
        float wallX;
        bool trigger;
        float landing;
    };
    // With a reach of 1 and a full jump to x 3: a wall face at 2.5 gives 2.5 - 1.5 = 1; a face at
    // 0.5 would give -1, which is held at the take-off point 0; a trigger at 2.5 leaves the full
    // 3.
    const Case cases[] = {
        {full - 0.5f, false, full - 0.5f - 1.5f * reach},
        {0.5f, false, 0},
        {full - 0.5f, true, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallX);
        bear.object->SetPosition(Vec3(0, 0, 0));
        // The box is 1 wide, so its centre is half a unit past wallX and its near face lies on
        // wallX itself.
        BoxCollider2D* wall = MakeWall(engine, {c.wallX + 0.5f, 0}, {1, 4}, c.trigger);
        PressSpace();
        Frames(engine, 120);
        EXPECT_NEAR(bear.X(), c.landing, 1e-3);
        engine.Destroy(wall->Object());
        // The wall must be gone before the next case, or it would cut that jump short too.
        Frames(engine, 1);
    }
}

TEST_F(BearControlTest, SpaceJumpsEvenDuringACinematic) {
    Cinematic::TriggerStart();
    PressSpace();
    EXPECT_EQ(bear.DecoyState().GetCurrent(0)->name, "jump_front");
    Cinematic::TriggerEnd();
}

TEST(BearControlDecoy, ADecoyControllerIsInert) {
    Engine engine;
    engine.NewScene("T");
    // The lists are static and may already hold entries, so the test compares with these counts
    // and not with zero. After the bear is destroyed they must match again, which shows that
    // nothing was removed that had not been added.
    size_t starts = Cinematic::onStart.Count();
    size_t finishes = Cinematic::onFinish.Count();
    StoryBear bear = MakeStoryBear(engine, {.decoy = true});
    EXPECT_EQ(Cinematic::onStart.Count(), starts);
    EXPECT_EQ(Cinematic::onFinish.Count(), finishes);
    Frames(engine, 1);
    SceneObject* elsewhere = MakeMarker(engine, "Elsewhere", Vec2(9, 0));
    bear.walk->target = elsewhere;
    bear.drag->following = true;
    Frame(engine, [](Input& in) { in.KeyPress(Key::Space); });
    Frames(engine, 2);
    EXPECT_EQ(bear.walk->target.Get(), elsewhere);
    EXPECT_NE(bear.DecoyState().GetCurrent(0) ? bear.DecoyState().GetCurrent(0)->name : "",
              "jump_front");
    Cinematic::TriggerStart();
    EXPECT_FALSE(bear.control->inCinematic);
    engine.Destroy(bear.object);
    Frames(engine, 1);
    EXPECT_EQ(Cinematic::onStart.Count(), starts);
    EXPECT_EQ(Cinematic::onFinish.Count(), finishes);
}
