#include <gtest/gtest.h>

#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/Bear.h"
#include "game/bear/BearControl.h"
#include "game/bear/BearHead.h"
#include "game/bear/DragObject.h"
#include "tests/game/GameFixtures.h"

namespace {
// The story bear with its fruit held still by hand: the drag itself is off, so that the
// test sets `dragging`, `following` and the positions.
class BearBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("BearBody");
        MakeCameraAndSurface(engine);
        bear = MakeStoryBear(engine);
        bear.drag->SetEnabled(false);
        Frames(engine, 2);
    }
    // A self-minded bear at the origin, walking at 2, pointing its head at the fruit.
    Bear* MakeBear() {
        SceneObject* o = MakeMarker(engine, "Natural bear", Vec2(0, -3));
        o->SetActive(false);
        EXPECT_EQ(o->AddComponent<RigAnimation>()->rig.Load("Bear"), "");
        auto* b = o->AddComponent<Bear>();
        b->boneName = "head";
        b->fruta = bear.drag;
        b->walkSpeed = 2;
        o->SetActive(true);
        Frames(engine, 1);
        return b;
    }

    Engine engine;
    StoryBear bear;
};

TEST_F(BearBodyTest, TheHeadTiltsWithTheFruitsHeightOnlyWhileDragging) {
    SceneObject* o = engine.CreateObject("Head turner");
    o->SetActive(false);
    auto* head = o->AddComponent<BearHead>();
    head->boneName = "head";
    head->animator = bear.rig;
    head->bear = bear.control;
    o->SetActive(true);
    bear.fruit->Object()->SetLocalPosition(Vec3(0, 1, 0));
    auto headAfterAFrame = [&](const char* animation, bool dragging) {
        bear.State().SetAnimation(0, animation, true);
        bear.drag->dragging = dragging;
        Frames(engine, 1);
        return bear.rig->FindBone("head")->LocalRotation();
    };
    EXPECT_FLOAT_EQ(headAfterAFrame("walk", true), 16);
    EXPECT_FLOAT_EQ(headAfterAFrame("sit", true), -4);
    EXPECT_FLOAT_EQ(head->rot, -4);
    // Not dragging: the animation's own pose, and the readout keeps its last value.
    EXPECT_NE(headAfterAFrame("sit", false), -4);
    EXPECT_FLOAT_EQ(head->rot, -4);
}

TEST_F(BearBodyTest, TheSelfMindedBearGetsUpForAFollowedFruitSitsNearItAndEatsIt) {
    Bear* b = MakeBear();
    SceneObject* o = b->Object();
    RigAnimation* rig = b->bearAnimations.Get();
    auto current = [&]() -> std::string {
        AnimationEntry* entry = rig->State()->GetCurrent(0);
        return entry ? entry->name : "";
    };
    bear.drag->Object()->SetPosition(Vec3(1.6f, -2, 0));
    Frames(engine, 30);
    EXPECT_EQ(current(), "");  // dragged but not followed: it stays put
    bear.drag->following = true;
    Frames(engine, 1);
    EXPECT_EQ(current(), "stand");
    Frames(engine, 61);
    EXPECT_EQ(current(), "walk");
    EXPECT_TRUE(b->isMoving);
    // It walks until it is within 1.5 of the fruit, then sits.
    for (int i = 0; i < 60 && b->isMoving; ++i) Frames(engine, 1);
    EXPECT_FALSE(b->isMoving);
    EXPECT_EQ(current(), "sit");
    EXPECT_NEAR(1.6f - o->Position().x, 1.5f, 0.05f);
    SceneObject* fruit = MakeMarker(engine, "Dropped fruit", Vec2(0, -3));
    fruit->tag = "Fruit";
    // Held by reference: an eaten fruit nothing refers to is freed at once.
    Ref<SceneObject> eaten = fruit;
    b->OnCollisionStay(Contact{fruit, nullptr});
    Frames(engine, 1);
    EXPECT_FALSE(eaten);
    EXPECT_EQ(current(), "eat");
    Frames(engine, 121);
    EXPECT_EQ(current(), "idle_sit");
}

TEST_F(BearBodyTest, LeavingABranchWalksOnAtTheStartSpeed) {
    Bear* b = MakeBear();
    RigAnimation* rig = b->bearAnimations.Get();
    SceneObject* branch = MakeMarker(engine, "Branch", Vec2(0, -3));
    branch->tag = "Rama";
    b->OnCollisionStay(Contact{branch, nullptr});
    EXPECT_EQ(rig->State()->GetCurrent(0)->name, "climb");
    EXPECT_EQ(b->walkSpeed, 0);
    b->OnCollisionExit(Contact{branch, nullptr});
    EXPECT_EQ(rig->State()->GetCurrent(0)->name, "walk");
    EXPECT_EQ(b->walkSpeed, 2);
}
}  // namespace
