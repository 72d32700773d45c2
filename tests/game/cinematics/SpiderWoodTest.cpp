/*
 * Builds a small copy of the spider's wood and checks its scenes by state and by timing. A tap on
 * the spider with the bear near the point below drops it and, through the switch, starts the scene
 * in which the bear runs to the tree, is replaced by a scratching rig and is then given back. The
 * leaf pit is a separate scene that ends in a restart. Tests choose the bear's start with Build,
 * then measure with RunUntil how long each stage takes.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/WalkTowards.h"
#include "game/cinematics/LeavesTrap.h"
#include "game/cinematics/SpiderOnTheBack.h"
#include "game/cinematics/SpiderToBear.h"
#include "game/level/ChangeScene.h"
#include "game/level/LevelRestarter.h"
#include "game/props/AnimootedSpider.h"
#include "game/ui/EventDrivenAudio.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The spider's wood in small: the dangling spider over x 0 (its point below at x 0), the
// leaf pit at x 4 with its checkpoint, the tree past it at x 8 with the scratching rig,
// the trunk, the fleeing spider, the second cover and screen change 4 beyond, closed.
class SpiderWood : public PropTest {
protected:
    // Called by each test in place of a SetUp, because the starting x differs. The order counts:
    // MakeScene and MakeTrap use the bear and the bars, and MakeSpider uses the scene, the pit and
    // the screen change made before it.
    void Build(float bearX) {
        bear = MakeStoryBear(engine, {.position = {bearX, -3}});
        bars = engine.FindObject("Franjas")->GetComponent<ParamAnimator>();
        MakeScene();
        MakeTrap();
        MakeSpider();
        Run(0.1);
    }
    void MakeScene() {
        SceneObject* changeObject = MakeMarker(engine, "ScreenChange4", Vec2(12, 0));
        change = changeObject->AddComponent<ChangeScene>();
        // Starts out open, so that a test can see the spider's switch close it.
        change->pass = true;
        scratching =
            MakeMarker(engine, "ScratchingBear", Vec2(8, -3))->AddComponent<RigAnimation>();
        EXPECT_EQ(scratching->rig.Load("Bear"), "");
        // Hidden until the bear reaches the same spot, x 8, where this rig takes its place.
        scratching->visible = false;
        trunk = MakeMarker(engine, "Trunk", Vec2(9, -3))->AddComponent<RigAnimation>();
        EXPECT_EQ(trunk->rig.Load("Trunk"), "");
        trunk->initialAnimation = "fall";
        trunk->loop = false;
        // Holds the trunk at the start of its fall until the scene sets the scale to 1.
        trunk->timeScale = 0;
        fleeing = Animated("FleeingSpider", "SpiderFlee", {"Spider"});
        cover = Animated("SpiderCoverHole", "SpiderCover", {"CoverHole"});
        burst = engine.CreateObject("Leaves")->AddComponent<ParticleEmitter>();
        scene = engine.CreateObject("Spider scene")->AddComponent<SpiderOnTheBack>();
        scene->franjas = bars;
        scene->bearCollider = bear.collider;
        scene->bear = bear.control;
        scene->target = MakeMarker(engine, "Tree", Vec2(8, -3));
        scene->scratchingBear = scratching;
        scene->trunk = trunk;
        scene->fleeingSpider = fleeing;
        scene->trap = cover;
        scene->leaves = burst;
        EXPECT_EQ(scene->tronco.Load("rock"), "");
    }
    void MakeTrap() {
        // The last argument makes the box a trigger; a solid one would stop the bear's walk into
        // it.
        pit = MakeWall(engine, Vec2(4, -2.5f), Vec2(1, 1), true);
        trap = pit->Object()->AddComponent<LeavesTrap>();
        trap->franjas = bars;
        trap->bear = bear.control;
        trap->coverhole =
            Animated("CoverHole", "LeafCover", {"Leaf1", "Leaf2", "Leaf3", "Leaf4", "Leaf5"});
        trap->leaves = engine.CreateObject("Pit leaves")->AddComponent<ParticleEmitter>();
        trap->target = MakeMarker(engine, "Pit spot", Vec2(4, -3));
        trap->checkpoint.respawnPoint = MakeMarker(engine, "Checkpoint3", Vec2(-3, -3));
        EXPECT_EQ(trap->fall.Load("fall"), "");
        // The trap is given no reference to this object; the test sees the restart through its
        // `restarted` flag.
        restarter = engine.CreateObject("Restart keeper")->AddComponent<LevelRestarter>();
    }
    void MakeSpider() {
        starter = engine.CreateObject("Spider switch")->AddComponent<SpiderToBear>();
        starter->bear = bear.object;
        starter->cinematic = scene;
        // The switch holds the pit and the screen change because it turns both off when the scene
        // starts.
        starter->leavesTrap = pit;
        starter->sceneChanger = change;
        SceneObject* spiderObject = MakeMarker(engine, "Spider", Vec2(0, 1));
        spiderRig = spiderObject->AddComponent<RigAnimation>();
        EXPECT_EQ(spiderRig->rig.Load("HangingSpider"), "");
        spiderRig->initialAnimation = "idle";
        auto* web = MakeMarker(engine, "Web", Vec2(0, 1))->AddComponent<RigAnimation>();
        EXPECT_EQ(web->rig.Load("Web"), "");
        spider = spiderObject->AddComponent<AnimootedSpider>();
        spider->spider = spiderRig;
        spider->web = web;
        // The bear has to be within one unit of this marker, which lies at the bear's own height,
        // four units below the spider.
        spider->wtf = MakeMarker(engine, "Below the spider", Vec2(0, -3));
        // A tap that drops the spider reaches the switch through this link.
        spider->asdf = starter;
    }
    std::string SpiderNow() { return spiderRig->State()->GetCurrent(0)->name; }
    // Runs frame by frame until `done` holds (at most `limit` seconds), calling `each`
    // after every frame; the seconds it took.
    template <class D, class F>
    double RunUntil(D&& done, double limit, F&& each) {
        // The condition is asked before each frame and once more after the loop, so asking it must
        // not change its answer. If it holds at once, no frame is run and the result is 0.
        int frames = 0;
        while (!done() && frames < limit * 60) {
            Frames(engine, 1);
            ++frames;
            each();
        }
        EXPECT_TRUE(done()) << "after " << frames << " frames";
        return frames / 60.0;
    }

    StoryBear bear;
    ParamAnimator* bars = nullptr;
    ChangeScene* change = nullptr;
    RigAnimation* scratching = nullptr;
    RigAnimation* trunk = nullptr;
    ParamAnimator* fleeing = nullptr;
    ParamAnimator* cover = nullptr;
    ParticleEmitter* burst = nullptr;
    SpiderOnTheBack* scene = nullptr;
    BoxCollider2D* pit = nullptr;
    LeavesTrap* trap = nullptr;
    LevelRestarter* restarter = nullptr;
    SpiderToBear* starter = nullptr;
    RigAnimation* spiderRig = nullptr;
    AnimootedSpider* spider = nullptr;
};

struct BelowCase {
    float bearX;
    bool drops;
};

class SpiderBelow : public SpiderWood, public ::testing::WithParamInterface<BelowCase> {};

TEST_P(SpiderBelow, OnlyABearWithinOneUnitOfThePointBelowGetsTheSpider) {
    Build(GetParam().bearX);
    spider->OnTapped();
    Run(0.1);
    bool drops = GetParam().drops;
    // Within reach, one tap drops the spider, uses up the switch, closes the screen change, takes
    // the pit away and scares the bear. Out of reach the spider only dangles and the rest stays as
    // it was.
    EXPECT_EQ(SpiderNow(), drops ? "fall" : "dangle");
    EXPECT_EQ(starter->blocked, drops);
    EXPECT_EQ(change->pass, !drops);
    EXPECT_EQ(pit->Enabled(), !drops);
    EXPECT_EQ(bear.Current() == "scare 2", drops);
}

// The limit itself is out of reach: 0.9 on either side gets the spider, exactly 1.0 does not.
INSTANTIATE_TEST_SUITE_P(Distances, SpiderBelow,
                         ::testing::Values(BelowCase{0, true}, BelowCase{0.9f, true},
                                           BelowCase{-0.9f, true}, BelowCase{1.0f, false},
                                           BelowCase{-1.0f, false}, BelowCase{3, false}));

TEST_F(SpiderWood, ADangleTakesNoTapsUntilItEndsAndTheBarsBlockIt) {
    // Three units from the point below, so that a tap can bring a dangle but not a fall.
    Build(-3);
    Block(true);
    spider->OnTapped();
    EXPECT_EQ(SpiderNow(), "idle");
    Block(false);
    Run(1);
    spider->OnTapped();
    Run(0.5);
    EXPECT_EQ(SpiderNow(), "dangle");
    AnimationEntry* first = spiderRig->State()->GetCurrent(0);
    spider->OnTapped();  // ignored: the dangle goes on from where it was
    EXPECT_EQ(spiderRig->State()->GetCurrent(0), first);
    double left = RunUntil([&] { return first->holding; }, 2, [] {});
    // Half a second of the dangle had passed before the ignored tap, so a whole one lasts about
    // 1.2 s. Had that tap started it anew, about 1.2 s would be left here instead of 0.7.
    EXPECT_NEAR(left, 0.7, 0.05);
    spider->OnTapped();
    EXPECT_EQ(SpiderNow(), "dangle");
    // After a dangle has played out the tap counts again: the current entry is not holding and has
    // only just begun.
    EXPECT_FALSE(spiderRig->State()->GetCurrent(0)->holding);
    EXPECT_LT(spiderRig->State()->GetCurrent(0)->time, 0.05f);
}

TEST_F(SpiderWood, TheSpiderSceneRunsWithoutBarsAndGivesTheBearBackFacingLowerX) {
    // At 0.5 the bear is within one unit of the point below, so the first tap starts the scene.
    Build(0.5f);
    spider->OnTapped();
    Run(0.1);
    // A second tap, or a second pull, starts nothing more.
    spider->OnTapped();
    starter->Execute();
    EXPECT_EQ(bear.Current(), "scare 2");
    // The collider goes off with the scare and stays off until the bear is given back at the end.
    EXPECT_FALSE(bear.collider->Enabled());
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
    RunUntil([&] { return scratching->MeshVisible(); }, 6,
             [&] {
                 EXPECT_FALSE(bear.collider->Enabled());
                 // By x 1 the scare is over, and the rest of the way to the tree is run.
                 if (bear.X() > 1) {
                     EXPECT_EQ(bear.Current(), "run");
                 }
             });
    EXPECT_NEAR(bear.X(), 8, 0.02);
    EXPECT_FALSE(bear.rig->MeshVisible());
    EXPECT_EQ(scratching->State()->GetCurrent(0)->name, "scratch_tree");
    EXPECT_TRUE(EventDrivenAudio::Instance()->turnOffSteps);
    EXPECT_EQ(trunk->timeScale, 1);
    // Drops the sounds gathered so far, so that the first one found below is the crash.
    Sounds();
    // The timeline from the arrival: the crash at 1 s, the flight at 3 s, the burst at 3.5 s.
    bool crashed = false;
    // The sounds are read in the per-frame call and remembered in a flag, because RunUntil asks
    // its condition again at the end, when another reading could come back empty.
    double crash = RunUntil([&] { return crashed; }, 2, [&] { crashed = !Sounds().empty(); });
    EXPECT_NEAR(crash, 1, 0.02);
    double flee = RunUntil([&] { return fleeing->CurrentState() == "Flee"; }, 3, [] {});
    // Each wait starts where the one before ended: 1 s to the crash and 2 s more make 3 s, and the
    // 0.5 s below make 3.5 s.
    EXPECT_NEAR(flee, 2, 0.02);
    EXPECT_FALSE(burst->IsPlaying());
    double open = RunUntil([&] { return cover->GetFloat("trap") == 1; }, 1, [] {});
    EXPECT_NEAR(open, 0.5, 0.02);
    EXPECT_TRUE(burst->IsPlaying());
    RunUntil(
        [&] { return !bear.control->inCinematic; }, 3,
        [&] {
            // The steps may come back in the same frame in which the cinematic ends, so they have
            // to be off only while it still runs.
            EXPECT_TRUE(EventDrivenAudio::Instance()->turnOffSteps || !bear.control->inCinematic);
        });
    // The bear ran to the tree towards higher x and comes back turned round, with its own mesh,
    // collider and step sounds restored.
    EXPECT_LT(bear.object->LocalScale().x, 0);
    EXPECT_TRUE(bear.rig->MeshVisible());
    EXPECT_FALSE(scratching->MeshVisible());
    EXPECT_TRUE(bear.collider->Enabled());
    EXPECT_FALSE(EventDrivenAudio::Instance()->turnOffSteps);
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
}

TEST_F(SpiderWood, TheSpiderSceneTakesOutBarsAnEarlierSceneLeftIn) {
    Build(0);
    // Puts the bars in as an earlier scene would have, and gives them half a second before the
    // switch is used.
    bars->SetBool("FranjasIn", true);
    Run(0.5);
    // Uses the switch directly, without a tap, so the spider's own state plays no part.
    starter->Execute();
    Run(0.5);
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
    EXPECT_EQ(bear.Current(), "scare 2");
}

TEST_F(SpiderWood, TheLeafPitTakesOnlyTheBearWalksItInAndRestartsAfterTheFall) {
    Build(-3);
    // A contact by the fruit must not use up the trap, since the bear's contact right after it
    // still has to start the scene.
    trap->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});
    Run(0.1);
    EXPECT_FALSE(bear.control->inCinematic);
    trap->OnTriggerEnter(Contact{bear.object, nullptr});
    trap->OnTriggerEnter(Contact{bear.object, nullptr});  // once only
    EXPECT_TRUE(bear.control->inCinematic);
    RunUntil([&] { return bear.Current() == "fall"; }, 4,
             [&] { EXPECT_FALSE(bars->GetBool("FranjasIn")); });
    EXPECT_NEAR(bear.X(), 4, 0.02);
    double burstAfter =
        RunUntil([&] { return trap->coverhole->CurrentState() == "Burst"; }, 1, [] {});
    // Measured from the first frame of the bear's fall, where the wait before this one ended.
    EXPECT_NEAR(burstAfter, 0.5, 0.02);
    EXPECT_EQ(Sounds().back(), "fall");
    EXPECT_TRUE(trap->leaves->IsPlaying());
    double restartAfter = RunUntil([&] { return restarter->restarted; }, 3, [] {});
    // "fall" lasts 0.8 s, and the restart comes 1 s after it.
    EXPECT_NEAR(restartAfter, 0.8 - 0.5 + 1, 0.03);
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
}
}  // namespace
