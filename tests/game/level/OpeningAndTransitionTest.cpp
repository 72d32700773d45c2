/*
 * Plays the opening and the transition cinematic in a small hand-built scene and checks how each
 * takes the bear and gives it back. Both bring the bars in, mark the bear as in a cinematic, walk
 * it to the marker and then undo the bars and the mark. The opening starts by itself in its first
 * frame and climbs before it walks; the tests start the transition with Execute, after a frame in
 * which the components can start.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/WalkTowards.h"
#include "game/level/LevelRestarter.h"
#include "game/level/StartCinematic.h"
#include "game/level/TransitionCinematic.h"
#include "tests/game/GameFixtures.h"

namespace {
// The hidden bear at x 0, the bars, and a walk target 3 units to the right.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("Escena1");
        bear = MakeStoryBear(engine, {.position = {0, -3}});
        // Hidden on purpose, so that the tests can tell whether the opening shows the bear.
        bear.rig->visible = false;
        bars = MakeFranjas(engine);
        spot = MakeMarker(engine, "Spot", Vec2(3, -3));
    }
    StartCinematic* MakeOpening() {
        auto* c = engine.CreateObject("Opening")->AddComponent<StartCinematic>();
        c->franjas = bars;
        c->animations = bear.rig;
        c->bear = bear.control;
        c->walkTarget = spot;
        return c;
    }
    TransitionCinematic* MakeTransition() {
        auto* c = engine.CreateObject("Transition1")->AddComponent<TransitionCinematic>();
        c->franjas = bars;
        c->bear = bear.control;
        c->walkTarget = spot;
        return c;
    }
    // Reads the parameter that asks for the bars, not how far their animation has come.
    bool BarsIn() { return bars->GetBool("FranjasIn"); }
    // Builds a piece of a trace line without its closing brace, so more fields may follow. The
    // three values must stand side by side in this order to be found.
    std::string Phase(const std::string& phase, const std::string& type, const std::string& obj) {
        return "\"ev\":\"cinematic\",\"phase\":\"" + phase + "\",\"type\":\"" + type +
               "\",\"obj\":\"" + obj + "\"";
    }

    Engine engine;
    StoryBear bear;
    ParamAnimator* bars = nullptr;
    SceneObject* spot = nullptr;
};

}  // namespace

// Follows the opening by frame count: climbing at frame 1, still at x 0 after 61, walking by 81
// and finished by 141. The exact x of 3 at the end shows that the walk stops on the marker and
// does not overshoot.
TEST_F(SceneTest, TheOpeningClimbsWalksSitsAndHandsTheBearOver) {
    MakeOpening();
    std::vector<std::string> trace = TracedEvents("cinematic", [&] {
        Frames(engine, 1);
        EXPECT_EQ(bear.Current(), "trans_climb");
        EXPECT_TRUE(bear.rig->MeshVisible());
        EXPECT_TRUE(BarsIn());
        EXPECT_TRUE(bear.control->inCinematic);
        Frames(engine, 60);  // still climbing: the bear stays put
        EXPECT_EQ(bear.X(), 0);
        Frames(engine, 20);
        EXPECT_EQ(bear.Current(), "walk");
        EXPECT_TRUE(BarsIn());
        Frames(engine, 60);
    });
    EXPECT_EQ(bear.X(), 3);
    EXPECT_FALSE(BarsIn());
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_TRUE(bear.walk->Enabled());
    EXPECT_FALSE(bear.walk->target);
    // The walk must leave the follow distance behind, because the same component then takes the
    // bear to the fruit.
    EXPECT_EQ(bear.walk->walkDistance, bear.control->fruitFollowTreshold);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_NE(trace[0].find(Phase("start", "StartCinematic", "Opening")), std::string::npos);
    EXPECT_NE(trace[1].find(Phase("finish", "StartCinematic", "Opening")), std::string::npos);
    // From now on the bear follows the fruit.
    bear.drag->following = true;
    bear.fruit->SetPosition(Vec2(6, -3));
    Frames(engine, 60);
    EXPECT_EQ(bear.X(), 6);
}

TEST_F(SceneTest, AfterARestartTheOpeningOnlyShowsTheBear) {
    // The restarted flag is what makes the opening skip the climb, the bars and the walk. The
    // hidden rig must still be shown, or the bear would stay invisible.
    engine.CreateObject("Restarter")->AddComponent<LevelRestarter>()->restarted = true;
    MakeOpening();
    std::vector<std::string> trace = TracedEvents("cinematic", [&] { Frames(engine, 2); });
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(bear.rig->MeshVisible());
    EXPECT_NE(bear.Current(), "trans_climb");
    EXPECT_FALSE(BarsIn());
    EXPECT_FALSE(bear.control->inCinematic);
}

TEST_F(SceneTest, ABlockedOpeningWalkFinishesWhereItStops) {
    MakeWall(engine, Vec2(2.5f, -3), Vec2(0.2f, 4));
    MakeOpening();
    // Well past the 141 frames that an open path needs, so a cinematic still waiting for the
    // marker would be caught.
    Frames(engine, 200);
    EXPECT_LT(bear.X(), 1);
    EXPECT_FALSE(BarsIn());
    EXPECT_FALSE(bear.control->inCinematic);
}

TEST_F(SceneTest, AnOpeningStartedWithoutABearUsesTheScenesBear) {
    StartCinematic* opening = MakeOpening();
    // Disabled before its first frame, the opening does not start by itself. Execute then works
    // within the call, and its null argument must leave the bear set by MakeOpening in place.
    opening->SetEnabled(false);
    Frames(engine, 1);
    opening->Execute(nullptr);
    EXPECT_EQ(opening->bear.Get(), bear.control);
    EXPECT_EQ(bear.Current(), "trans_climb");
}

TEST_F(SceneTest, TheTransitionWalksNeverRunsAndGivesTheBearBack) {
    spot->SetPosition(Vec3(8, -3, 0));
    TransitionCinematic* transition = MakeTransition();
    Frames(engine, 1);
    std::vector<std::string> trace = TracedEvents("cinematic", [&] {
        transition->Execute(nullptr);
        EXPECT_TRUE(BarsIn());
        EXPECT_TRUE(bear.control->inCinematic);
        Frames(engine, 10);
        EXPECT_TRUE(bear.walk->isWalking);
        EXPECT_FALSE(bear.walk->isRunning);
        Frames(engine, 80);
    });
    EXPECT_EQ(bear.X(), 8);
    EXPECT_FALSE(BarsIn());
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_FALSE(bear.walk->walkTriggered);
    // A callback left behind would still be there when the bear arrives from its next walk.
    EXPECT_EQ(bear.walk->onArrive.Count(), 0u);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_NE(trace[0].find(Phase("start", "TransitionCinematic", "Transition1")),
              std::string::npos);
    EXPECT_NE(trace[1].find(Phase("finish", "TransitionCinematic", "Transition1")),
              std::string::npos);
}

TEST_F(SceneTest, ATransitionToWhereTheBearAlreadyStandsEndsAtOnce) {
    // The marker is only 0.005 units away, which counts as arrived. No frame follows Execute, so
    // the whole cinematic must end within the call instead of waiting for an arrival.
    spot->SetPosition(Vec3(0.005f, -3, 0));
    TransitionCinematic* transition = MakeTransition();
    Frames(engine, 1);
    transition->Execute(nullptr);
    EXPECT_FALSE(BarsIn());
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_EQ(bear.walk->onArrive.Count(), 0u);
}
