/*
 * Takes the bear through the cave's jump by calling the trigger's handler directly, without
 * waiting for a physics contact. One test checks what may start the jump and that it starts once.
 * The other follows its two stages: the leap up to the landing, then, after Execute, the walk on
 * to the next screen. Between the stages the bear stays in the cinematic with no walk target, so
 * it stands still whatever the fruit does.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/WalkTowards.h"
#include "game/cinematics/JumpTriggerer.h"
#include "game/cinematics/SnakeToSpiderTransition.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The cave's mouth: the bear at x 0, the jump trigger ahead with the cave's stone, a jump
// marker of its own, and the spot in the next screen that the walk on leads to.
class CaveJumpTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        bear = MakeStoryBear(engine, {.position = {0, -3}});
        // The bars are looked up by name and not made here, so the calls above have to come first.
        bars = engine.FindObject("Franjas")->GetComponent<ParamAnimator>();
        stone = Animated("CaveStone", "CaveStone", {"Stone"});
        marker = Child(bear.object, "Jump marker", Vec2(1, 0.9f))->AddComponent<JumpTriggerer>();
        jump = engine.CreateObject("JumpTrigger")->AddComponent<SnakeToSpiderTransition>();
        jump->franjas = bars;
        jump->bear = bear.control;
        jump->caveStone = stone;
        jump->walkTarget = MakeMarker(engine, "Screen 4 spot", Vec2(10, -3));
        Run(0.2);
    }
    void Enter(SceneObject* other) { jump->OnTriggerEnter(Contact{other, nullptr}); }

    StoryBear bear;
    ParamAnimator* bars = nullptr;
    ParamAnimator* stone = nullptr;
    JumpTriggerer* marker = nullptr;
    SnakeToSpiderTransition* jump = nullptr;
};
}  // namespace

TEST_F(CaveJumpTest, OnlyTheJumpMarkerJumpsTheBearAndOnlyOnce) {
    Enter(bear.object);
    Enter(bear.fruit->Object());
    Run(0.1);
    EXPECT_FALSE(jump->jumped);
    EXPECT_EQ(stone->CurrentState(), "Solid");
    Enter(marker->Object());
    EXPECT_TRUE(jump->jumped);
    EXPECT_EQ(bear.DecoyState().GetCurrent(0)->name, "jump_front");
    // The entry is kept to show that a second contact neither replaces the leap nor sets its time
    // back: after 0.3 s it must still be past 0.25.
    AnimationEntry* leap = bear.DecoyState().GetCurrent(0);
    Run(0.3);
    Enter(marker->Object());
    EXPECT_EQ(bear.DecoyState().GetCurrent(0), leap);
    EXPECT_GT(leap->time, 0.25f);
    Run(0.1);
    EXPECT_EQ(stone->CurrentState(), "Faded");
}

TEST_F(CaveJumpTest, AfterTheLandingTheBearIgnoresTheFruitUntilTheWalkOnEnds) {
    // Read before the leap, so that the landing is compared with the place the offset marked at
    // take-off.
    float landing = bear.jumpOffset->Position().x;
    Enter(marker->Object());
    int landings = 0;
    CallCounter* counter = engine.CreateObject("Counter")->AddComponent<CallCounter>();
    bear.control->onJumpFinished.Add(counter, &CallCounter::Count);
    while (counter->calls == 0 && landings++ < 120) Run(1.0 / 60);
    // The leap gets at most 120 frames, two seconds; a landing that never comes fails here.
    ASSERT_EQ(counter->calls, 1);
    EXPECT_NEAR(bear.X(), landing, 0.01);
    EXPECT_TRUE(bear.control->inCinematic);
    EXPECT_TRUE(bear.walk->Enabled());
    // The player drags the fruit past the bear: the walk's target stays as it was.
    bear.drag->following = true;
    bear.fruit->SetPosition(Vec2(7, -3));
    Run(0.5);
    EXPECT_EQ(bear.walk->target.Get(), nullptr);
    EXPECT_NEAR(bear.X(), landing, 0.01);
    // Starts the second stage by hand; until this call the bear has not left its landing place.
    jump->Execute(nullptr);
    Run(0.1);
    EXPECT_TRUE(bars->GetBool("FranjasIn"));
    // Allows ten seconds for the walk. The cinematic flag drops only at its end, so the bear has
    // to be at x 10 by then.
    for (int frames = 0; bear.control->inCinematic && frames < 600; ++frames) Run(1.0 / 60);
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_NEAR(bear.X(), 10, 0.02);
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
}
