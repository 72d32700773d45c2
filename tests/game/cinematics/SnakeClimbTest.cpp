/*
 * Leads the bear up to the snake with the fruit and checks which of two scenes follows. While the
 * snake's fruit still hangs, the approach brings an attack, a scare and a retreat to the safe
 * spot, and it can be repeated. Once the fruit has fallen, the same approach starts the climb, in
 * which a decoy takes the bear's place over the top. The tests start both scenes through the front
 * feeler and follow the bear's cinematic flag to find where they begin and end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/FrontTriggeredCinematic.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"
#include "game/cinematics/ClimbCinematic.h"
#include "game/cinematics/SnakeAttackCinematic.h"
#include "game/props/DecoyFruit.h"
#include "game/props/Hiss.h"
#include "game/props/SnakeFruit.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The snake screen in small: the bear at x 0 facing right, the snake's solid body at x 6
// that the front feeler meets, its fruit state, the safe spot at x -2, and the climb with
// its decoy, the top of the climb, the far side and the guard.
class SnakeClimbTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        bear = MakeStoryBear(engine, {.position = {0, -3}});
        bars = engine.FindObject("Franjas")->GetComponent<ParamAnimator>();
        SceneObject* snakeObject = MakeMarker(engine, "Snake", Vec2(6, -3));
        snakeObject->AddComponent<BoxCollider2D>()->size = Vec2(2, 1.2f);
        snake = snakeObject->AddComponent<RigAnimation>();
        EXPECT_EQ(snake->rig.Load("Snake"), "");
        snake->initialAnimation = "idle";
        tree = engine.CreateObject("SnakeTree")->AddComponent<DecoyFruit>();
        SceneObject* fruitObject = engine.CreateObject("SnakeFruit");
        // Inactive until the snake, the tree and the hiss are set, so that the component becomes
        // active with its references in place.
        fruitObject->SetActive(false);
        fruit = fruitObject->AddComponent<SnakeFruit>();
        fruit->snake = snake;
        fruit->fruit = tree;
        SceneObject* hissObject = engine.CreateObject("Hiss");
        fruit->hiss = hissObject->AddComponent<Hiss>();
        fruit->hiss->speaker = hissObject->AddComponent<Speaker>();
        fruitObject->SetActive(true);
        // Has to run before the attack is set up below, which takes the pointer to the climb made
        // here.
        MakeClimb();
        attack = engine.CreateObject("SnakeAttack")->AddComponent<SnakeAttackCinematic>();
        attack->franjas = bars;
        attack->snake = snake;
        attack->bear = bear.rig;
        attack->fruit = fruit;
        attack->scaredTarget = MakeMarker(engine, "Safe spot", Vec2(-2, -3));
        attack->climb = climb;
        // Links the feeler to the attack: when the front raycaster meets the snake's object, the
        // attack scene is triggered.
        auto* front = bear.front->Object()->AddComponent<FrontTriggeredCinematic>();
        front->toTrigger = attack;
        front->triggerer = snakeObject;
        front->raycaster = bear.front;
        Run(0.2);
    }
    void MakeClimb() {
        SceneObject* decoyObject = MakeMarker(engine, "ClimbDecoy", Vec2(0, 0));
        // The decoy and the guard both start out inactive, so a test can see the climb switch them
        // on.
        decoyObject->SetActive(false);
        auto* decoy = decoyObject->AddComponent<RigAnimation>();
        EXPECT_EQ(decoy->rig.Load("ClimbDecoy"), "");
        guard = MakeMarker(engine, "No return", Vec2(8, -3));
        guard->SetActive(false);
        climb = engine.CreateObject("Climb")->AddComponent<ClimbCinematic>();
        climb->franjas = bars;
        climb->bear = bear.control;
        climb->decoyBear = decoy;
        climb->target = MakeMarker(engine, "Top", Vec2(4.5f, -1));
        climb->finalPosition = MakeMarker(engine, "Far side", Vec2(9.5f, -3));
        climb->climbSpeed = 2;
        climb->noReturnGuardian = guard;
    }
    // The player brings the fruit near and leads the bear towards the snake.
    void Lead() {
        // The flag and the position work together: the bear follows the fruit, and x 12 lies past
        // the snake at x 6, so the way there brings the snake onto the feeler.
        bear.drag->following = true;
        bear.fruit->SetPosition(Vec2(12, -3));
    }
    void Drop() { bear.drag->following = false; }
    // Runs frame by frame until the bear's cinematic flag is `value` (at most `limit`
    // seconds), calling `each` after every frame; the frames it took.
    template <class F>
    int RunUntilInCinematic(bool value, double limit, F&& each) {
        // Gives 0 without running a frame if the flag already has the value. Running out of time
        // fails the test but does not end it. The last call of `each` comes after the frame in
        // which the flag changed.
        int frames = 0;
        while (bear.control->inCinematic != value && frames < limit * 60) {
            Frames(engine, 1);
            ++frames;
            each();
        }
        EXPECT_EQ(bear.control->inCinematic, value);
        return frames;
    }
    std::string SnakeNow() { return snake->State()->GetCurrent(0)->name; }
    bool BarsIn() { return bars->GetBool("FranjasIn"); }

    StoryBear bear;
    ParamAnimator* bars = nullptr;
    RigAnimation* snake = nullptr;
    DecoyFruit* tree = nullptr;
    SnakeFruit* fruit = nullptr;
    ClimbCinematic* climb = nullptr;
    SceneObject* guard = nullptr;
    SnakeAttackCinematic* attack = nullptr;
};
}  // namespace

TEST_F(SnakeClimbTest, TwoApproachesGiveTwoAttacksAndTheBearBacksAwayStillFacingTheSnake) {
    // The second round, which begins with the bear at x -2, shows that the front trigger can fire
    // again after a finished attack.
    for (int approach = 0; approach < 2; ++approach) {
        SCOPED_TRACE(approach);
        Lead();
        RunUntilInCinematic(true, 3, [] {});
        EXPECT_EQ(SnakeNow(), "attack");
        int untilScared = 0;
        // Bounded to one second, so that a scare that never comes fails the count below instead of
        // looping without end.
        while (bear.Current() != "scared" && untilScared < 60) {
            Frames(engine, 1);
            ++untilScared;
        }
        EXPECT_NEAR(untilScared, 24, 1);  // 0.4 s after the strike began
        bool turned = false, barsShown = false;
        RunUntilInCinematic(false, 6, [&] {
            // Sampled on each frame, since a brief turn would no longer show at the end. The bear
            // moves to lower x while its scale stays positive, so it walks backwards.
            turned |= bear.object->LocalScale().x < 0;
            barsShown |= BarsIn();
        });
        EXPECT_FALSE(turned);
        EXPECT_FALSE(barsShown);
        EXPECT_NEAR(bear.X(), -2, 0.01);
        EXPECT_EQ(bear.Current(), "sit");
        // Must be off again after the retreat: while it is set, the walk ignores solid colliders.
        EXPECT_FALSE(bear.walk->blockFlip);
        EXPECT_EQ(SnakeNow(), "idle");
    }
}

TEST_F(SnakeClimbTest, OnceTheFruitHasFallenTheApproachRunsTheClimbWithOnlyTheDecoyOverTheTop) {
    tree->onFruitFall.Invoke();
    // Gives the snake two seconds to react to the fall before the bear comes near it.
    Run(2);
    Lead();
    RunUntilInCinematic(true, 3, [] {});
    EXPECT_EQ(bear.Current(), "jump_tree");
    EXPECT_EQ(SnakeNow(), "idle fail");
    RigAnimation* decoy = climb->decoyBear.Get();
    bool barsOut = false, bothOrNone = false, decoyShown = false;
    RunUntilInCinematic(false, 12, [&] {
        bool decoyOn = decoy->Object()->ActiveInHierarchy();
        decoyShown |= decoyOn;
        // Equal values are the failure: either both bears are seen or neither is. The swap
        // therefore has to be complete within one frame, on the way up and on the way back.
        bothOrNone |= decoyOn == bear.rig->MeshVisible();
        // Only frames still inside the cinematic count, because by the last call the flag has
        // dropped and the bars may be out.
        if (bear.control->inCinematic) barsOut |= !BarsIn();
    });
    // Without this the check for exactly one visible bear could pass with the decoy never shown.
    EXPECT_TRUE(decoyShown);
    EXPECT_FALSE(bothOrNone);
    EXPECT_FALSE(barsOut);
    EXPECT_FALSE(BarsIn());
    // Compared without tolerance: the bear has to stand on the far side marker itself.
    EXPECT_EQ(bear.object->Position(), Vec3(9.5f, -3, 0));
    EXPECT_TRUE(bear.rig->MeshVisible());
    EXPECT_TRUE(guard->ActiveSelf());
    EXPECT_TRUE(bear.walk->Enabled());
    EXPECT_EQ(bear.Current(), "sit");
    // Started by the snake's approach, the climb left its own trigger armed.
    climb->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_EQ(bear.Current(), "jump_tree");
}
