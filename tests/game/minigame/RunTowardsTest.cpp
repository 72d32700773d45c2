/*
 * Drives the minigame bear with simulated touches and keys, then reads back its x position and
 * current animation. Input stays in force until it is released, so a test sets it, runs some
 * frames and looks at the result. Collisions and finished animations are handed straight to the
 * control, without physics or waiting for the rig. The last test swaps in the control that listens
 * to keys alone.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UIImage.h"
#include "engine/rig/AnimationEntry.h"
#include "game/minigame/MG_Object.h"
#include "game/minigame/MinigameControl.h"
#include "tests/game/minigame/BearKit.h"

namespace {
TEST_F(BearTest, ScreenHalvesAndArrowKeysRunTheBearAndTurnIt) {
    struct Case {
        const char* what;
        float touchX;  // < 0: no touch
        Key key;
        bool useKey;
        float direction;  // sign of the x change, 0 for none
    } cases[] = {{"left half", 100, Key::Left, false, -1},
                 {"right half", 1200, Key::Left, false, 1},
                 {"exact middle", 640, Key::Left, false, 0},
                 {"left key", -1, Key::Left, true, -1},
                 {"right key", -1, Key::Right, true, 1}};
    Run(1);
    for (const Case& c : cases) {
        // Each case starts from x = 0, so the position read later is also the distance moved.
        bear->SetPosition(Vec3(0, -2, 0));
        if (c.touchX >= 0) Touch(c.touchX);
        if (c.useKey) Hold(c.key, true);
        Run(30);
        float moved = X();
        if (c.direction == 0) {
            EXPECT_EQ(moved, 0) << c.what;
        } else {
            // At 2.5 units a second, 30 frames of 1/60 s cover 1.25 units, to the left or to the
            // right.
            EXPECT_NEAR(moved, c.direction * 2.5f * 30 / 60, 0.01) << c.what;
            EXPECT_EQ(bear->LocalScale().x, c.direction) << c.what;
            EXPECT_EQ(Anim(), "run") << c.what;
        }
        if (c.touchX >= 0) Release();
        if (c.useKey) Hold(c.key, false);
        // The bear needs two frames after a release to leave its run, so the next case starts from
        // rest.
        Run(2);
    }
}

TEST_F(BearTest, StopsAtTheEndPointAndSitsWhileTheSideIsHeld) {
    Run(1);
    Hold(Key::Left, true);
    // The end point is 6 units away and is reached after 2.4 s; the exact comparison below shows
    // that the bear lands on it and does not step past.
    RunSeconds(2.5);
    EXPECT_EQ(X(), -6);
    EXPECT_EQ(Anim(), "sit");
    RunSeconds(1);
    EXPECT_EQ(Anim(), "idle_sit");
    EXPECT_EQ(X(), -6);
}

TEST_F(BearTest, ReleasingSitsTheBearDownTwoFramesLater) {
    Run(1);
    Touch(1000);
    Run(10);
    Release();
    Run(1);
    EXPECT_EQ(Anim(), "run");
    Run(1);
    EXPECT_EQ(Anim(), "sit");
}

TEST_F(BearTest, TouchOnAControlDoesNotMoveTheBear) {
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* button = engine.CreateObject("MenuButton", canvas);
    // 500 to the left of the screen's middle at 640 puts the button's centre at x = 140.
    button->AddComponent<AnchoredRect>()->anchoredPosition = Vec2(-500, 0);
    button->AddComponent<UIImage>();
    Run(1);
    Touch(140);  // the button's centre, on the left half
    Run(20);
    EXPECT_EQ(X(), 0);
}

TEST_F(BearTest, BadItemMakesTheBearFlinchForASecond) {
    SceneObject* spider = engine.CreateObject("Spider");
    spider->AddComponent<MG_Object>()->malo = true;
    SceneObject* apple = engine.CreateObject("Apple");
    apple->AddComponent<MG_Object>();
    Run(1);
    Hold(Key::Right, true);
    // An item that is not marked malo leaves the run alone; the same call with the spider
    // interrupts it.
    control->OnCollisionEnter(Contact{apple, nullptr});
    Run(5);
    EXPECT_EQ(Anim(), "run");
    control->OnCollisionEnter(Contact{spider, nullptr});
    EXPECT_EQ(Anim(), "scare 3");
    float x = X();
    // The right key is still held, so the standstill comes from the flinch. The checks at 0.95 s
    // and 1.05 s enclose its one-second length.
    RunSeconds(0.95);
    EXPECT_EQ(X(), x);
    RunSeconds(0.1);
    EXPECT_GT(X(), x);
}

TEST_F(BearTest, EndOfTheFlinchRunsOnIfMovedAndSitsOtherwise) {
    Run(1);
    AnimationEntry scare;
    scare.name = "scare 3";
    control->HandleComplete(&scare);
    EXPECT_EQ(Anim(), "sit");
    // The same finished flinch now leads to a run, because a move was asked for in between.
    control->GoRight();
    control->HandleComplete(&scare);
    EXPECT_EQ(Anim(), "run");
    AnimationEntry blocked;
    blocked.name = "blocked";
    control->HandleComplete(&blocked);
    EXPECT_EQ(Anim(), "idle_sit");
}

TEST_F(BearTest, PauseStopsInputAndTheRigUntilUnpaused) {
    Run(1);
    Hold(Key::Right, true);
    Run(5);
    MG_Manager::Pause();
    float x = X();
    Run(30);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(TimeScale(), 0);
    MG_Manager::Unpause();
    EXPECT_EQ(TimeScale(), 1);
    // The key was held throughout the pause, so a single frame is enough to move again.
    Run(1);
    EXPECT_GT(X(), x);
}

TEST_F(BearTest, AtTheEndTheBearSitsAndIgnoresInput) {
    Run(1);
    Hold(Key::Right, true);
    Run(5);
    manager->isPlaying = false;
    float x = X();
    Run(30);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(Anim(), "idle_sit");
}

TEST_F(BearTest, KeysOnlyControlRunsOnTheSpotWhenIdle) {
    // The fixture's control is switched off so that two controls do not steer one bear; the new
    // one borrows its end points and rig.
    control->SetEnabled(false);
    auto* keys = bear->AddComponent<MinigameControl>();
    keys->left = control->left;
    keys->right = control->right;
    keys->bear = control->bear;
    Run(1);
    Touch(100);
    Run(10);
    EXPECT_EQ(X(), 0);
    Release();
    Hold(Key::Left, true);
    RunSeconds(2.5);
    EXPECT_EQ(X(), -6);
    EXPECT_EQ(Anim(), "sit");
    Hold(Key::Left, false);
    Hold(Key::Right, true);
    Run(10);
    Hold(Key::Right, false);
    Run(30);
    EXPECT_EQ(Anim(), "run");  // no input: keeps its animation
    MG_Manager::Pause();
    Hold(Key::Right, true);
    Run(10);
    // The ten frames before the pause already covered 2.5 * 10 / 60, about 0.42 units, so being
    // further than that shows this control also moves the bear during a pause.
    EXPECT_GT(X(), -6 + 2.5f * 10 / 60);
}
}  // namespace
