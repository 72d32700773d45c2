/*
 * Drives the bear's walk frame by frame towards a marker and checks position, gait flags,
 * animation and the number of arrival calls. With the bear's controller off, GoTo gives the walk
 * its target and FramesToReach runs the engine until the bear stands on it. An arrival is spread
 * over frames: the bear lands on the target, the next frame clears the walk, and the one after
 * announces it. FeelerTest puts a wall in the way on top of the same setup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ColliderShapes.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"
#include "tests/game/GameFixtures.h"

namespace {
// Distance covered in one frame of 1/60 s: 6 units a second walked give 0.1, 8 units a second run
// give about 0.133.
constexpr float kWalkStep = 6.0f / 60;
constexpr float kRunStep = 8.0f / 60;

// The bear at x 0 with its controller switched off, so that the test sets the walk's
// target itself; one frame has run its start hooks.
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        bear = MakeStoryBear(engine, {.position = {0, 0}});
        bear.control->SetEnabled(false);
        target = MakeMarker(engine, "Target", Vec2(0, 0));
        arrivals = engine.CreateObject("Arrivals")->AddComponent<CallCounter>();
        // Counting the calls tells a single announcement from a repeated one.
        bear.walk->onArrive.Add(arrivals, &CallCounter::Count);
        Frames(engine, 1);
    }
    // Assigns the target on each call, because moving the marker alone does nothing while the walk
    // has no target.
    void GoTo(float x) {
        target->SetPosition(Vec3(x, 0, 0));
        bear.walk->target = target;
    }
    // Runs frames until the bear stands on the target x (at most `limit`); returns how many.
    int FramesToReach(float x, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(engine, 1);
            if (bear.X() == x) return i;
        }
        // A miss gives -1, so callers assert a result above 0. The comparison in the loop is
        // exact, which works only because the last step lands on the target instead of passing it.
        return -1;
    }
    float Facing() const { return bear.object->LocalScale().x; }

    Engine engine;
    StoryBear bear;
    SceneObject* target = nullptr;
    CallCounter* arrivals = nullptr;
};
}  // namespace

TEST_F(WalkTest, ATargetNearerThanTheWalkDistanceLeavesTheBearSeated) {
    GoTo(1.4f);
    Frames(engine, 30);
    EXPECT_EQ(bear.X(), 0);
    EXPECT_FALSE(bear.walk->isWalking);
    EXPECT_EQ(arrivals->calls, 0);
    // 1.4 is too near and 1.5 is far enough, so 1.5 itself already counts as a walk.
    GoTo(1.5f);
    Frames(engine, 1);
    EXPECT_TRUE(bear.walk->isWalking);
    EXPECT_EQ(bear.Current(), "walk");
    EXPECT_NEAR(bear.X(), kWalkStep, 1e-6);
}

TEST_F(WalkTest, ArrivalTakesThreeStepsThenSitsIdlesAndAnnouncesOnce) {
    GoTo(2);
    ASSERT_GT(FramesToReach(2), 0);
    EXPECT_EQ(arrivals->calls, 0);
    EXPECT_TRUE(bear.walk->walkTriggered);
    Frames(engine, 1);  // measures d < 0.01, moves by nothing, clears the walk
    EXPECT_EQ(arrivals->calls, 0);
    EXPECT_FALSE(bear.walk->walkTriggered);
    Frames(engine, 1);  // nearer than the walk distance with no walk under way
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.Current(), "sit");
    EXPECT_FALSE(bear.walk->isWalking);
    // One second is enough for the sit to end and the idle to follow. The count must stay at 1
    // although the target is still set and the bear still stands on it.
    Frames(engine, 60);
    EXPECT_EQ(bear.Current(), "idle_sit");
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.X(), 2);
}

TEST_F(WalkTest, WalkingLeftFacesLeftAndAStandstillStepFacesRight) {
    // A scale other than 1 shows that turning changes only the sign, and that the feeler's offset
    // of one unit is scaled and mirrored with the bear, to 1.5 on its left.
    bear.object->SetLocalScale(Vec3(1.5f, 1.5f, 1.5f));
    GoTo(-2);
    Frames(engine, 1);
    EXPECT_EQ(Facing(), -1.5f);
    EXPECT_EQ(bear.front->Object()->Position().x, bear.X() - 1.5f);
    ASSERT_GT(FramesToReach(-2), 0);
    EXPECT_EQ(Facing(), -1.5f);
    // This frame moves the bear by nothing, and that alone turns it right again after a walk to
    // the left.
    Frames(engine, 1);
    EXPECT_EQ(Facing(), 1.5f);
}

TEST_F(WalkTest, AFarTargetIsRunToAtRunningSpeedUntilTheBearStops) {
    GoTo(5);
    Frames(engine, 1);
    EXPECT_NEAR(bear.X(), kWalkStep, 1e-6);  // the step in which the run begins walks
    EXPECT_EQ(bear.Current(), "run");
    EXPECT_TRUE(bear.walk->triggerRun);
    while (5 - bear.X() >= 3) Frames(engine, 1);
    // Fewer than 3 units remain here; a run under way is not slowed to a walk on the last stretch.
    float before = bear.X();
    Frames(engine, 1);
    EXPECT_NEAR(bear.X() - before, kRunStep, 1e-5);
    EXPECT_TRUE(bear.walk->isRunning);
    EXPECT_EQ(bear.Current(), "run");
    ASSERT_GT(FramesToReach(5), 0);
    Frames(engine, 2);
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_FALSE(bear.walk->isRunning);
}

TEST_F(WalkTest, AWalkTurnsIntoARunWhenTheTargetMovesAway) {
    GoTo(2);
    Frames(engine, 3);
    ASSERT_TRUE(bear.walk->isWalking);
    // Three units from where the bear is now are enough to change its gait without a stop in
    // between.
    GoTo(bear.X() + 3);
    Frames(engine, 1);
    EXPECT_TRUE(bear.walk->isRunning);
    EXPECT_EQ(bear.Current(), "run");
}

TEST_F(WalkTest, RemovingTheTargetMidWalkSitsAndAnnounces) {
    GoTo(2);
    Frames(engine, 3);
    bear.walk->target = nullptr;
    // With no target the stop and its announcement fall in the same frame, unlike an arrival,
    // which takes two frames after the landing.
    Frames(engine, 1);
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.Current(), "sit");
    float x = bear.X();
    Frames(engine, 5);
    EXPECT_EQ(bear.X(), x);
    EXPECT_EQ(arrivals->calls, 1);
}

// A wall at x 3 meets the front feeler (one unit ahead, as long again) near x 1.
struct FeelerCase {
    const char* name;
    bool trigger;
    bool blockFlip;
    bool stops;
};

class FeelerTest : public WalkTest, public ::testing::WithParamInterface<FeelerCase> {};

TEST_P(FeelerTest, OnlyASolidColliderStopsTheBearAndBlockFlipIgnoresIt) {
    const FeelerCase& c = GetParam();
    BoxCollider2D* wall = MakeWall(engine, Vec2(3, 0), Vec2(0.2f, 4), c.trigger);
    bear.walk->blockFlip = c.blockFlip;
    GoTo(5);
    Frames(engine, 120);
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.Current(), "idle_sit");
    // A running bear moves about 0.13 a frame, so its stop is checked as a range around x 1 and
    // not as an exact place.
    if (c.stops) {
        EXPECT_LT(bear.X(), 1.2f);
        EXPECT_GT(bear.X(), 0.7f);
        EXPECT_TRUE(bear.front->isBlocked);
        EXPECT_EQ(bear.front->blockedBy.Get(), wall->Object());
    } else {
        EXPECT_EQ(bear.X(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, FeelerTest,
                         ::testing::Values(FeelerCase{"solid", false, false, true},
                                           FeelerCase{"trigger", true, false, false},
                                           FeelerCase{"solidBlockFlip", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkTest, ATriggerNearerOnTheFeelerHidesASolidBehindIt) {
    BoxCollider2D* zone = MakeWall(engine, Vec2(1.5f, 0), Vec2(0.2f, 4), true);
    BoxCollider2D* wall = MakeWall(engine, Vec2(1.8f, 0), Vec2(0.2f, 4), false);
    // With the bear at x 0 the feeler spans x 1 to 2, so both boxes lie on it and the nearer one,
    // at 1.5, decides the result.
    Frames(engine, 1);
    EXPECT_FALSE(bear.front->isBlocked);
    EXPECT_FALSE(bear.front->blockedBy);
    // Taking the trigger away proves that the wall was within reach all along.
    zone->SetEnabled(false);
    Frames(engine, 1);
    EXPECT_TRUE(bear.front->isBlocked);
    EXPECT_EQ(bear.front->blockedBy.Get(), wall->Object());
}

TEST_F(WalkTest, TheFeelerNeverHitsTheBearsOwnCollider) {
    bear.collider->size = Vec2(0.2f, 2);
    // Puts the bear's own box at x 1.5, in the middle of the feeler's span.
    bear.collider->offset = Vec2(1.5f, 0);
    bear.collider->Rebuild();
    Frames(engine, 2);
    EXPECT_FALSE(bear.front->isBlocked);
    // The box does take part in collisions, so the feeler passed over it rather than finding
    // nothing there.
    EXPECT_TRUE(bear.collider->Collides());
}

TEST_F(WalkTest, ALockedRunKeepsTheSceneAnimationAndAnnouncesAtEveryStop) {
    bear.walk->lockAnimation = true;
    // Set by hand, so the very first step covers the running distance, without the walking step
    // that begins a run from rest.
    bear.walk->isRunning = true;
    bear.State().SetAnimation(0, "run", true);
    GoTo(2);
    Frames(engine, 1);
    EXPECT_NEAR(bear.X(), kRunStep, 1e-6);
    ASSERT_GT(FramesToReach(2), 0);
    Frames(engine, 2);
    EXPECT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.Current(), "run");
    EXPECT_TRUE(bear.walk->isRunning);
    // The running flag stays set under the lock, so a bear standing on its target is stopped again
    // on the next frame and the count goes from 1 to 2.
    Frames(engine, 1);
    EXPECT_EQ(arrivals->calls, 2);
}

TEST_F(WalkTest, DuringACinematicAShortDistanceIsWalked) {
    bear.control->StartCinematic();
    // Outside a cinematic 0.5 would leave the bear seated, as it is below the 1.5 needed there.
    GoTo(0.5f);
    ASSERT_GT(FramesToReach(0.5f), 0);
    EXPECT_EQ(bear.Current(), "walk");
    Frames(engine, 2);
    EXPECT_EQ(arrivals->calls, 1);
}

TEST_F(WalkTest, IdleBlockedKeepsTheSitPose) {
    bear.walk->idleBlocked = true;
    GoTo(2);
    Frames(engine, 120);
    ASSERT_EQ(arrivals->calls, 1);
    EXPECT_EQ(bear.Current(), "sit");
    EXPECT_TRUE(bear.State().GetCurrent(0)->holding);
}

TEST_F(WalkTest, ADisabledWalkNeitherMovesNorStops) {
    GoTo(2);
    Frames(engine, 3);
    bear.walk->SetEnabled(false);
    float x = bear.X();
    // An enabled walk would stop and announce within one frame of losing its target.
    bear.walk->target = nullptr;
    Frames(engine, 10);
    EXPECT_EQ(bear.X(), x);
    EXPECT_EQ(arrivals->calls, 0);
    EXPECT_TRUE(bear.walk->isWalking);
}
