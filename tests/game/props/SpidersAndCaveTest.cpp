/*
 * Tests props that hang or end on a line, and the zone that darkens or lights the cave. The creepy
 * spider is run with real physics: a tap lengthens its spring, gravity drops it, and half a second
 * later the short spring draws it back up while the thread's line follows. Breaking the thread
 * swaps the spider for a falling decoy and cancels that return.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/rig/RigAnimation.h"
#include "game/props/CaveFader.h"
#include "game/props/CreepySpider.h"
#include "game/props/FishingRodString.h"
#include "game/props/SpiderwebString.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The creepy spider: its web at the anchor, the thread's top there too, the spider's body
// on a spring below them, and the decoy that falls when the thread breaks.
class CreepySpiderTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        SceneObject* webObject = MakeMarker(engine, "Web", Vec2(0, 2));
        web = webObject->AddComponent<RigAnimation>();
        EXPECT_EQ(web->rig.Load("Web"), "");
        web->initialAnimation = "idle";
        SceneObject* body = MakeMarker(engine, "Spider body", Vec2(0, 1.5f));
        body->AddComponent<Body2D>();
        body->AddComponent<CircleCollider2D>()->radius = 0.3f;
        spring = body->AddComponent<SpringJoint2D>();
        // The spring holds the body to a fixed point, the same one where the web and the thread's
        // top are placed. At distance 0 it draws the spider right up to it.
        spring->connectedAnchor = Vec2(0, 2);
        spring->distance = 0;
        spring->frequency = 3;
        // Damped enough not to overshoot its anchor on the way up: a spring at length 0
        // pushes a spider that rests above its anchor upwards on the next drop.
        spring->dampingRatio = 1;
        rig = body->AddComponent<RigAnimation>();
        EXPECT_EQ(rig->rig.Load("Spider"), "");
        rig->initialAnimation = "idle";
        rig->timeScale = 0.1f;
        decoy = Animated("Falling spider", "SpiderDrop", {"Spider"});
        SceneObject* top = MakeMarker(engine, "Thread", Vec2(0, 2));
        line = top->AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        // Local points: the first stays at the thread's top, and the second is the one moved to
        // the spider.
        line->points = {Vec3(), Vec3()};
        thread = top->AddComponent<SpiderwebString>();
        thread->line = line;
        thread->spider = body;
        thread->decoyTarget = decoy;
        spider = webObject->AddComponent<CreepySpider>();
        spider->spiderAnimation = rig;
        spider->spider = spring;
        spider->web = web;
        spider->spiderString = thread;
        // Spider and thread refer to each other, so this half of the link has to wait until both
        // exist.
        thread->manager = spider;
        Run(0.1);
    }
    std::string WebNow() { return web->State()->GetCurrent(0)->name; }

    RigAnimation* web = nullptr;
    SpringJoint2D* spring = nullptr;
    RigAnimation* rig = nullptr;
    ParamAnimator* decoy = nullptr;
    LineRenderer* line = nullptr;
    SpiderwebString* thread = nullptr;
    CreepySpider* spider = nullptr;
};
}  // namespace

TEST_F(CreepySpiderTest, ATapDropsItForHalfASecondEvenUnderTheBarsAndTheSpringPullsItUp) {
    Run(1);  // hanging still under its anchor
    // The bars are in for the whole test: unlike the hive and the porcupine, the spider still
    // answers taps.
    Block(true);
    for (int drop = 0; drop < 2; ++drop) {
        SCOPED_TRACE(drop);
        spider->OnTapped();
        EXPECT_EQ(spring->distance, CreepySpider::kDown);
        EXPECT_EQ(rig->timeScale, 1);
        EXPECT_EQ(WebNow(), "hit");
        Run(0.25);
        // If this tap restarted the half second, the spider would stay down until 0.75 s. The
        // check below finds it released at 0.55 s, which is 15 + 12 + 6 = 33 frames after the
        // first tap.
        spider->OnTapped();  // down: ignored
        Run(0.2);
        EXPECT_EQ(spring->distance, CreepySpider::kDown);
        EXPECT_LT(spring->Object()->Position().y, 1);  // a unit and more below the anchor
        Run(0.1);
        EXPECT_EQ(spring->distance, CreepySpider::kUp);
        EXPECT_FLOAT_EQ(rig->timeScale, 0.1f);
        EXPECT_EQ(WebNow(), "idle");
        // The spring gets its short length back at once, but the body needs time to travel up.
        Run(1.5);
        EXPECT_NEAR(spring->Object()->Position().y, 2, 0.3);
    }
}

TEST_F(CreepySpiderTest, TheThreadFollowsTheSpiderAndABreakKeepsItDownForGood) {
    spider->OnTapped();
    Run(0.3);
    // Neither object has a parent and the thread is not turned or scaled, so the plain difference
    // is the spider's place in the line's own space.
    Vec3 body = thread->spider->LocalPosition() - thread->Object()->LocalPosition();
    EXPECT_EQ(line->points[1], body);
    EXPECT_LT(body.y, -1);
    // Broken while the spider is still down, with its return due 0.2 s later.
    thread->Break();
    Run(0.1);
    EXPECT_EQ(decoy->CurrentState(), "Drop");
    // The real spider is hidden as the decoy starts to fall, so only one of them is seen.
    EXPECT_FALSE(rig->visible);
    Run(2);
    // 2.4 s after the tap, long past the half second: the break has called off the return.
    EXPECT_EQ(spring->distance, CreepySpider::kDown);
}

TEST_F(CreepySpiderTest, AThreadWhoseSpiderIsTheDecoyItselfDoesNotBreak) {
    // With the decoy as the thread's own spider, Break must change nothing: the decoy stays
    // hidden, the spring short and the real spider visible.
    thread->spider = decoy->Object();
    thread->Break();
    Run(0.1);
    EXPECT_EQ(decoy->CurrentState(), "Hidden");
    EXPECT_EQ(spring->distance, CreepySpider::kUp);
    EXPECT_TRUE(rig->visible);
}

namespace {
class StringsAndCaveTest : public PropTest {};
}  // namespace

TEST_F(StringsAndCaveTest, AFishingStringEndsOnItsTargetFromATurnedAndMovedRod) {
    SceneObject* rod = MakeMarker(engine, "Rod", Vec2(1, 1));
    rod->SetLocalRotation(Vec3(0, 0, 90));
    rod->SetLocalScale(Vec3(2, 2, 1));
    auto* line = rod->AddComponent<LineRenderer>();
    // The line is drawn in the rod's own space, so the target's world position has to be carried
    // back through the rod's move, turn and scale.
    line->useWorldSpace = false;
    line->points = {Vec3(), Vec3()};
    auto* string = rod->AddComponent<FishingRodString>();
    string->line = line;
    string->target = MakeMarker(engine, "Float", Vec2(1, -3));
    Run(0.1);
    // 4 units below the rod's origin is 2 of its own units along its -x (turned a quarter).
    EXPECT_NEAR(line->points[1].x, -2, 1e-4);
    EXPECT_NEAR(line->points[1].y, 0, 1e-4);
}

TEST_F(StringsAndCaveTest, TheCaveFaderAnswersTheBearOnlyAndOnce) {
    StoryBear bear = MakeStoryBear(engine);
    // Each round builds its own overlay and zone, one that darkens the cave and one that lights it
    // again.
    for (bool fades : {true, false}) {
        SCOPED_TRACE(fades);
        auto* overlay = Animated("CaveOverlay", "CaveOverlay", {"Dark"});
        auto* zone = engine.CreateObject("Cave mouth")->AddComponent<CaveFader>();
        zone->cave = overlay;
        zone->fades = fades;
        // Lighting up starts from a darkened cave, so the overlay is first sent to "Fading" by
        // hand.
        if (!fades) overlay->SetTrigger("Fade");
        Run(0.1);
        zone->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});
        Run(0.1);
        EXPECT_EQ(overlay->CurrentState(), fades ? "Dark" : "Fading");
        zone->OnTriggerEnter(Contact{bear.object, nullptr});
        Run(0.1);
        EXPECT_EQ(overlay->CurrentState(), fades ? "Fading" : "Unfading");
        // The zone switches itself off after the bear's visit. The fruit's earlier one left it
        // ready to answer.
        EXPECT_FALSE(zone->Enabled());
    }
}
