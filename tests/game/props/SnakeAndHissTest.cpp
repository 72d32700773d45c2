/*
 * Drives the snake, its fruit and the hiss by raising the tree's events and entering the screen
 * edge by hand. A falling leaf only makes the snake look up, while the fruit beats it and silences
 * the hiss. The edge can silence the same hiss by itself, so the last tests follow the speaker's
 * volume through one fade and through two at once.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/rig/RigAnimation.h"
#include "game/props/DecoyFruit.h"
#include "game/props/Hiss.h"
#include "game/props/STFUOnSceneChange.h"
#include "game/props/SnakeFruit.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The snake, the tree above it (no leaves: the lists are raised by hand), the hiss at
// full volume and the screen edge's zone.
class SnakeTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        snake = engine.CreateObject("Snake")->AddComponent<RigAnimation>();
        EXPECT_EQ(snake->rig.Load("Snake"), "");
        snake->initialAnimation = "idle";
        tree = engine.CreateObject("SnakeTree")->AddComponent<DecoyFruit>();
        SceneObject* hissObject = engine.CreateObject("Hiss");
        hiss = hissObject->AddComponent<Hiss>();
        hiss->speaker = hissObject->AddComponent<Speaker>();
        EXPECT_EQ(hiss->speaker->clip.Load("hiss"), "");
        hiss->speaker->loop = true;
        hiss->speaker->playOnStart = true;
        SceneObject* fruitObject = engine.CreateObject("SnakeFruit");
        // The fruit adds its handlers to the tree's events when it is enabled, so the tree has to
        // be set before it wakes.
        fruitObject->SetActive(false);
        fruit = fruitObject->AddComponent<SnakeFruit>();
        fruit->snake = snake;
        fruit->fruit = tree;
        fruit->hiss = hiss;
        fruitObject->SetActive(true);
        edge = engine.CreateObject("Edge")->AddComponent<STFUOnSceneChange>();
        edge->sound = hiss;
        Run(0.5);
    }
    std::string Current() { return snake->State()->GetCurrent(0)->name; }
    float Volume() { return hiss->speaker->volume; }

    RigAnimation* snake = nullptr;
    DecoyFruit* tree = nullptr;
    Hiss* hiss = nullptr;
    SnakeFruit* fruit = nullptr;
    STFUOnSceneChange* edge = nullptr;
};
}  // namespace

TEST_F(SnakeTest, EachFallingLeafMakesTheSnakeLookUpOnceAndReturnToIdle) {
    for (int leaf = 0; leaf < 2; ++leaf) {
        tree->onLeafFall.Invoke();
        EXPECT_EQ(Current(), "idle lookup");
        Run(1.0);
        EXPECT_EQ(Current(), "idle");
        EXPECT_TRUE(snake->State()->GetCurrent(0)->loop);
    }
    EXPECT_FALSE(fruit->unblockedPath);
}

TEST_F(SnakeTest, TheFruitBeatsTheSnakeOnceAndItsRecordOutlivesItsObject) {
    tree->onFruitFall.Invoke();
    EXPECT_TRUE(fruit->unblockedPath);
    // The fall takes effect between 0.75 s and 0.85 s after the event; until then the snake idles
    // on.
    Run(0.75);
    EXPECT_EQ(Current(), "idle");
    Run(0.1);
    // Shown from its 1 s mark: the fruit has already hit.
    ASSERT_EQ(Current(), "fail");
    EXPECT_GE(snake->State()->GetCurrent(0)->time, 1.0f);
    Run(0.1);
    EXPECT_FALSE(fruit->Object()->IsAlive());
    tree->onFruitFall.Invoke();  // a second fall: Fail acts once
    Run(1.0);
    EXPECT_EQ(Current(), "idle fail");
    EXPECT_TRUE(snake->State()->GetCurrent(0)->loop);
    EXPECT_TRUE(fruit->unblockedPath);
    // Beating the snake has faded the hiss out as well.
    EXPECT_EQ(Volume(), 0);
}

TEST_F(SnakeTest, EnablingTwiceAddsTheHandlersTwiceButTheSnakeIsBeatenOnce) {
    fruit->SetEnabled(false);
    fruit->SetEnabled(true);
    // Disabling leaves the old handlers on the event, so one fall now calls the fruit twice. The
    // trace must still show a single "fail".
    EXPECT_EQ(tree->onFruitFall.Count(), 2u);
    std::vector<std::string> fails = TracedEvents("anim", [&] {
        tree->onFruitFall.Invoke();
        Run(1.5);
    });
    int failCount = 0;
    for (const std::string& line : fails)
        failCount += line.find("\"name\":\"fail\"") != std::string::npos;
    EXPECT_EQ(failCount, 1);
}

TEST_F(SnakeTest, TheScreenEdgeFadesTheHissOverItsTimeOnce) {
    // The edge does not ask who enters, so the fruit's object will do.
    edge->OnTriggerEnter(Contact{fruit->Object(), nullptr});
    Run(0.5);
    EXPECT_NEAR(Volume(), 0.5f, 0.03f);
    Run(0.55);
    EXPECT_EQ(Volume(), 0);
    // Raised by hand after the fade: a second fade, or a first one still running, would pull it
    // down again within the 1.2 s.
    hiss->speaker->SetVolume(0.8f);
    edge->OnTriggerEnter(Contact{fruit->Object(), nullptr});
    Run(1.2);
    EXPECT_EQ(Volume(), 0.8f);
}

TEST_F(SnakeTest, TwoFadesAtOnceBothDriveTheVolumeToZero) {
    hiss->time = 2;
    hiss->STFU();
    Run(1.0);
    float halfway = Volume();
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    // Both fades take 2 s. After 0.5 s the later one has done a quarter of its way from 0.5 and
    // gives 0.375, where the first alone would give 0.25.
    edge->OnTriggerEnter(Contact{fruit->Object(), nullptr});
    Run(0.5);
    // The later fade, from the volume it found, sets the volume last in each frame.
    EXPECT_NEAR(Volume(), halfway * 0.75f, 0.03f);
    // 2.1 s after the second fade began, so both have ended.
    Run(1.6);
    EXPECT_EQ(Volume(), 0);
    // The hiss is silenced by its volume alone; the loop itself keeps playing.
    EXPECT_TRUE(hiss->speaker->IsPlaying());
}
