/*
 * Tests the signals that start and end a cinematic, and the guard that blocks input during one.
 * The listener lists and the guard's IsBlocked are static, so they outlast a scene; several tests
 * therefore load a new scene and check that nothing of the old one lingers. The guard tests switch
 * the bars or the bear's state, step frames and read both IsBlocked and the blocker object.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"
#include "game/level/Cinematic.h"
#include "game/level/FranjasInteractionGuard.h"
#include "tests/game/GameFixtures.h"

TEST(Cinematic, StartingWithNoBearInTheSceneDoesNothing) {
    Engine engine;
    engine.NewScene("Empty");
    // Makes sure that the two triggers below really run with no listener.
    ASSERT_EQ(Cinematic::onStart.Count(), 0u);
    Cinematic::TriggerStart();
    Cinematic::TriggerEnd();
    auto* base = engine.CreateObject("Plain")->AddComponent<Cinematic>();
    base->Execute(nullptr);
}

TEST(Cinematic, AfterReloadsTheListsHoldTheLiveBearsPairOnly) {
    Engine engine;
    BearControl* live = nullptr;
    for (int load = 0; load < 3; ++load) {
        engine.NewScene("Escena1");
        live = MakeStoryBear(engine).control;
        MakeStoryBear(engine, {.decoy = true});
        Frames(engine, 2);
        // A count of 1 after every load means that the previous scene's bear has left the list and
        // the decoy never joined it. Leftover pairs would raise it to 3 by the last load.
        EXPECT_EQ(Cinematic::onStart.Count(), 1u);
        EXPECT_EQ(Cinematic::onFinish.Count(), 1u);
    }
    Cinematic::TriggerStart();
    EXPECT_TRUE(live->inCinematic);
    Cinematic::TriggerEnd();
    EXPECT_FALSE(live->inCinematic);
    engine.NewScene("MainMenu");
    EXPECT_EQ(Cinematic::onStart.Count(), 0u);
    EXPECT_EQ(Cinematic::onFinish.Count(), 0u);
}

namespace {
// The bear, the bars and the guard with its input blocker, initially down.
class GuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        bear = MakeStoryBear(engine);
        bars = MakeFranjas(engine);
        blocker = engine.CreateObject("Blocker");
        blocker->SetActive(false);
        auto* guard = engine.CreateObject("Guard")->AddComponent<FranjasInteractionGuard>();
        guard->anim = bars;
        guard->guard = blocker;
        Frames(engine, 1);
    }
    Engine engine;
    StoryBear bear;
    ParamAnimator* bars = nullptr;
    SceneObject* blocker = nullptr;
};
}  // namespace

TEST_F(GuardTest, BlocksWhileTheBarsAreInAndForASecondAfterTheyGoOut) {
    EXPECT_FALSE(FranjasInteractionGuard::IsBlocked());
    bars->SetBool("FranjasIn", true);
    Frames(engine, 1);
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_TRUE(FranjasInteractionGuard::IsBlocked());
    // Longer than the one-second release, so a block that merely timed out after the bars came in
    // would fail here.
    Frames(engine, 90);
    EXPECT_TRUE(FranjasInteractionGuard::IsBlocked());
    bars->SetBool("FranjasIn", false);
    Frames(engine, 59);  // just under 1 s
    EXPECT_TRUE(FranjasInteractionGuard::IsBlocked());
    Frames(engine, 7);  // 1.1 s
    EXPECT_FALSE(FranjasInteractionGuard::IsBlocked());
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(GuardTest, BarsComingBackInKeepTheBlockerUpWithoutFlicker) {
    // Both waits, 2 s and 2.5 s, exceed the one-second release, so the blocker is due to be down
    // when the bars return.
    for (int outFrames : {120, 150}) {
        Frames(engine, outFrames);
        bars->SetBool("FranjasIn", true);
        // A turn-off started before may still take the blocker down once, no more.
        int down = 0;
        for (int i = 0; i < 90; ++i) {
            Frames(engine, 1);
            down += blocker->ActiveSelf() ? 0 : 1;
        }
        EXPECT_LE(down, 1) << outFrames;
        bars->SetBool("FranjasIn", false);
    }
}

TEST_F(GuardTest, BlocksDuringAJumpWithoutTheBars) {
    // The bars stay out, so the block can only come from the bear. It must lift by itself within
    // 90 frames, or 1.5 s.
    bear.control->Jump();
    EXPECT_TRUE(FranjasInteractionGuard::IsBlocked());
    Frames(engine, 90);
    EXPECT_FALSE(FranjasInteractionGuard::IsBlocked());
}

TEST_F(GuardTest, FindsTheStoryBearNotADecoyController) {
    engine.NewScene("T2");
    // The decoy is made first, so a search that took the first controller it met would pick the
    // wrong bear.
    StoryBear stand = MakeStoryBear(engine, {.decoy = true});
    StoryBear story = MakeStoryBear(engine);
    engine.CreateObject("Guard")->AddComponent<FranjasInteractionGuard>();
    EXPECT_EQ(FranjasInteractionGuard::bear.Get(), story.control);
    // Would block input if the guard were watching the decoy.
    stand.control->inCinematic = true;
    EXPECT_FALSE(FranjasInteractionGuard::IsBlocked());
}

TEST_F(GuardTest, ASceneWithoutGuardOrBearBlocksNothing) {
    bars->SetBool("FranjasIn", true);
    bear.control->inCinematic = true;
    Frames(engine, 1);
    ASSERT_TRUE(FranjasInteractionGuard::IsBlocked());
    // Both the bars and the bear were set to block in the old scene, and neither may count once
    // that scene is replaced.
    engine.NewScene("Minijuego");
    EXPECT_FALSE(FranjasInteractionGuard::IsBlocked());
}
