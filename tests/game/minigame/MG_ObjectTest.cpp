/*
 * Drops single items and checks what each kind does on the bear, on the floor, during a pause and
 * at the end of the game. Items at x -5 are above the bear and those at x 5 above bare floor.
 * FallUntilHit runs until the contact switches the collider off, and the score, the recorded
 * sounds and the item's visibility are read after that.
 */
#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "tests/game/minigame/ItemKit.h"

namespace {
std::vector<std::string> Clips(const RecordingAudioDevice& device) {
    std::vector<std::string> out;
    for (auto& p : device.Plays()) out.push_back(p.clip);
    return out;
}

TEST_F(ItemTest, GoodItemCaughtScoresSoundsAndGoesAfterASecond) {
    Ref<MG_Object> item = AddItem({-5, 0}, false);
    FallUntilHit(item.Get());
    EXPECT_EQ(manager->comida, 1);
    EXPECT_EQ(manager->vidas, 3);
    EXPECT_EQ(manager->lagartijas, 3);
    EXPECT_EQ(Clips(*device), std::vector<std::string>{"catch_good"});
    EXPECT_TRUE(Hidden(item.Get()));
    // A caught item is hidden at once but lives on for about a second: still there after 0.9, gone
    // after 1.1.
    RunSeconds(0.9);
    EXPECT_TRUE(item);
    RunSeconds(0.2);
    EXPECT_FALSE(item);
}

TEST_F(ItemTest, BadItemCaughtCostsALifeAndNoFood) {
    MG_Object* item = AddItem({-5, 0}, true);
    FallUntilHit(item);
    EXPECT_EQ(manager->vidas, 2);
    EXPECT_EQ(manager->comida, 0);
    EXPECT_EQ(Clips(*device), std::vector<std::string>{"catch_bad"});
    EXPECT_FALSE(lifeIcons[2]->ActiveSelf());
    EXPECT_TRUE(Hidden(item));
}

TEST_F(ItemTest, GoodItemOnTheFloorDropsALizardWithSplashSoundAndShake) {
    StartTrace();
    MG_Object* item = AddItem({5, 0}, false);
    FallUntilHit(item);
    EXPECT_EQ(manager->lagartijas, 2);
    EXPECT_EQ(manager->comida, 0);
    EXPECT_TRUE(rowLizards[0]->Fallen());
    EXPECT_FALSE(rowLizards[1]->Fallen());
    EXPECT_EQ(Clips(*device), std::vector<std::string>{"splash"});
    EXPECT_TRUE(Shaking());
    SceneObject* copy = nullptr;
    engine.ForEachLiveObject([&](SceneObject* o) {
        // The waiting template has the same name but is inactive, so an active Splash is the copy.
        // Returning false ends the search.
        if (o->name == "Splash" && o->ActiveSelf()) copy = o;
        return copy == nullptr;
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->Position().x, 5, 0.01);
    EXPECT_NEAR(copy->LocalRotation().z, 106.865, 0.001);
    Ref<SceneObject> kept(copy);
    RunSeconds(1.95);
    EXPECT_TRUE(kept);
    RunSeconds(0.1);
    EXPECT_FALSE(kept);
    // The spawn line says where the splash is, not where its template waits.
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "\"ev\":\"spawn\",\"obj\":\"Splash\""), 1u);
    EXPECT_EQ(Count(trace, "\"obj\":\"Splash\",\"pos\":[5.000,"), 1u) << trace;
}

TEST_F(ItemTest, BadItemOnTheFloorCostsNothingAndIsSilent) {
    MG_Object* item = AddItem({5, 0}, true);
    FallUntilHit(item);
    EXPECT_TRUE(Hidden(item));
    EXPECT_EQ(manager->vidas, 3);
    EXPECT_EQ(manager->lagartijas, 3);
    EXPECT_TRUE(Clips(*device).empty());
    EXPECT_FALSE(Shaking());
}

TEST_F(ItemTest, PauseFreezesItemsAndUnpauseGivesBackTheirVelocity) {
    MG_Object* item = AddItem({5, 4}, true);
    auto* body = item->GetComponent<Body2D>();
    auto* rig = item->GetComponent<RigAnimation>();
    Run(30);
    Vec2 before = body->Velocity();
    // Without real downward speed here, the later comparison would pass even if the velocity were
    // lost.
    ASSERT_LT(before.y, -1);
    MG_Manager::Pause();
    Vec3 held = item->Object()->Position();
    Run(60);
    EXPECT_EQ(item->Object()->Position(), held);
    EXPECT_EQ(rig->timeScale, 0);
    MG_Manager::Unpause();
    // Checked before another frame runs, since gravity would by then have changed the speed.
    EXPECT_EQ(body->Velocity(), before);
    EXPECT_EQ(body->GravityScale(), 1);
    EXPECT_EQ(rig->timeScale, 1);
    Run(1);
    EXPECT_LT(item->Object()->Position().y, held.y);
}

TEST_F(ItemTest, DisabledItemsLeaveThePauseLists) {
    MG_Object* item = AddItem({5, 4}, false);
    Run(1);
    // Compared with a starting count because the lists may hold other listeners too; one number
    // serves for both lists.
    size_t withItem = MG_Manager::onPause.Count();
    item->SetEnabled(false);
    EXPECT_EQ(MG_Manager::onPause.Count(), withItem - 1);
    EXPECT_EQ(MG_Manager::onUnpause.Count(), withItem - 1);
}

TEST_F(ItemTest, ItemsVanishInTheFrameAfterTheGameEnds) {
    MG_Object* good = AddItem({5, 4}, false);
    MG_Object* bad = AddItem({-5, 4}, true);
    Run(5);
    manager->lagartijas = 1;
    manager->PierdeComida();
    // The end of the game alone hides nothing; the items go in the next frame. They then stay
    // alive, unlike caught ones, and the bad item above the bear costs no life.
    EXPECT_FALSE(Hidden(good));
    Run(1);
    EXPECT_TRUE(Hidden(good));
    EXPECT_TRUE(Hidden(bad));
    RunSeconds(3);
    EXPECT_TRUE(good->IsAlive());
    EXPECT_EQ(manager->comida, 0);
    EXPECT_EQ(manager->vidas, 3);
}
}  // namespace
