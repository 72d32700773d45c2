/*
 * Checks that a lizard's blink zone answers the bear alone and then removes itself, and that one
 * Birds object outlives repeated loads of its scene. The zone is entered by calling its handler
 * with a handmade contact, while the birds come from a real scene file loaded through the engine.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/Body2D.h"
#include "game/props/Birds.h"
#include "game/props/BlinkTriggerer.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
class SceneryTest : public PropTest {};
}  // namespace

TEST_F(SceneryTest, OnlyTheBearMakesTheLizardBlinkAndOnlyOnce) {
    StoryBear bear = MakeStoryBear(engine);
    auto* eyes = Animated("Lizard1 eyes", "LizardEyes", {"Eye1", "Eye2"});
    // Held, so that the zone stays readable once it has gone.
    Ref<BlinkTriggerer> zone = engine.CreateObject("Blink")->AddComponent<BlinkTriggerer>();
    zone->lagartija = eyes;
    RefBase zoneObject(zone->Object());  // its memory may be freed once it is gone
    Run(0.1);
    // The fruit goes first: it must neither cause the blink nor use up the zone.
    zone->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});
    Run(0.1);
    EXPECT_TRUE(zoneObject.IsAlive());
    EXPECT_EQ(eyes->CurrentState(), "Open");
    zone->OnTriggerEnter(Contact{bear.object, nullptr});
    Run(0.1);
    EXPECT_FALSE(zoneObject.IsAlive());
    EXPECT_EQ(eyes->CurrentState(), "Blink");
}

// The birds of tests/fixtures/scenes/Birds.json, loaded again and again as a restart does.
TEST(BirdsTest, ExactlyTheFirstBirdsSurviveAnyNumberOfReloads) {
    // The content root is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    std::string savedRoot = ContentFiles::Root();
    ContentFiles::SetRoot(std::string(FB_SOURCE_DIR) + "/tests/fixtures");
    Engine engine;
    engine.SetSceneSource(ContentSceneSource());
    Birds* first = nullptr;
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(engine.LoadScene("Birds"));
        Frames(engine, 2);
        ASSERT_EQ(engine.CurrentScene()->Name(), "Birds") << engine.LoadError();
        std::vector<Birds*> birds = engine.FindObjectsOfType<Birds>();
        ASSERT_EQ(birds.size(), 1u) << "after load " << load;
        // The first load's object is the reference. Each later load must end with that same
        // pointer, not merely with one bird.
        if (!first) first = birds[0];
        EXPECT_EQ(birds[0], first);
        EXPECT_EQ(Birds::instance.Get(), first);
    }
    ContentFiles::SetRoot(savedRoot);
}
