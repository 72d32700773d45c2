/*
 * Plays the eating scene from arming to end in a single test, calling its trigger handler by hand.
 * The order of events matters: the fruit's fall arms the scene, a contact by the bear then starts
 * it, and once the bear has walked to the spot, eaten and sat down, a further contact does
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"
#include "game/cinematics/EatTheFruit.h"
#include "game/props/DecoyFruit.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
class EatTheFruitTest : public PropTest {};
}  // namespace

TEST_F(EatTheFruitTest, DisarmedUntilTheFruitFallsThenTheBearWalksEatsAndSits) {
    StoryBear bear = MakeStoryBear(engine);
    auto* bars = engine.FindObject("Franjas")->GetComponent<ParamAnimator>();
    DecoyFruit* tree = engine.CreateObject("Tree1")->AddComponent<DecoyFruit>();
    SceneObject* zone = engine.CreateObject("Eating spot");
    // Kept inactive while its references are set, so that the scene becomes active with all of
    // them in place.
    zone->SetActive(false);
    auto* eat = zone->AddComponent<EatTheFruit>();
    eat->franjas = bars;
    eat->fruit = tree;
    eat->control = bear.control;
    eat->bear = bear.rig;
    eat->walkTarget = MakeMarker(engine, "Spot", Vec2(2, -3));
    zone->SetActive(true);
    Run(0.5);
    // Before the fall a contact by the bear is ignored: half a second later it still stands at x
    // 0.
    eat->OnTriggerEnter(Contact{bear.object, nullptr});
    Run(0.5);
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_EQ(bear.X(), 0);
    tree->onFruitFall.Invoke();
    eat->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});  // not the bear: still armed
    EXPECT_FALSE(bear.control->inCinematic);
    eat->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_TRUE(bear.control->inCinematic);
    bool barsShown = false, ate = false;
    for (int i = 0; i < 4 * 60 && bear.control->inCinematic; ++i) {
        Frames(engine, 1);
        barsShown |= bars->GetBool("FranjasIn");
        if (bear.Current() == "eat") {
            // Checked on each frame of the eating: the tree's object is already gone and the bear
            // has finished its walk.
            ate = true;
            EXPECT_FALSE(tree->Object()->IsAlive());
            EXPECT_NEAR(bear.X(), 2, 0.01);
        }
    }
    // Without this the checks inside the loop would pass unseen if the eating never began.
    EXPECT_TRUE(ate);
    EXPECT_FALSE(barsShown);
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_EQ(bear.Current(), "sit");
    EXPECT_TRUE(eat->blocked);
    eat->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_FALSE(bear.control->inCinematic);
}
