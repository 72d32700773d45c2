/*
 * Plays the bear's cutscenes frame by frame on a small prop scene and checks positions, animation
 * names, bars, sounds and restart requests. A base fixture supplies the bear, its slide and the
 * bars; one derived fixture adds the trap with the rocks above it, another the hunter with his
 * cage door, and both run the base set-up first because they wire its bear and bars into their
 * zones. Tests start a cutscene by calling its trigger, tap or execute method directly, then
 * advance time and read the state that results.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/SlidingBear.h"
#include "game/bear/WalkTowards.h"
#include "game/cinematics/CatchTheBear.h"
#include "game/cinematics/Cazador.h"
#include "game/cinematics/SpikyTrap.h"
#include "game/cinematics/TransitionSpikyToHunter.h"
#include "game/level/ChangeScene.h"
#include "game/level/LevelRestarter.h"
#include "game/props/Rock.h"
#include "game/ui/EventDrivenAudio.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The story bear (with its slide) on a prop scene with a restarter and the bars.
class BearSceneTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // The trap tests listen for this name as the sign of the snap, so it has to be loaded
        // before they run.
        EXPECT_EQ(EventDrivenAudio::Instance()->close.Load("trap_snap"), "");
        engine.CreateObject("Restarter")->AddComponent<LevelRestarter>();
        bear = MakeStoryBear(engine);
        slide = bear.object->AddComponent<SlidingBear>();
        slide->animations = bear.rig;
        // The slide rests disabled until Slide() is called, and the first test checks that it is
        // disabled again on arrival.
        slide->SetEnabled(false);
        bear.control->slide = slide;
        bars = engine.FindObject("Franjas")->GetComponent<ParamAnimator>();
        // Lets the scene settle for 0.2 s, then throws away whatever was heard so far, so that a
        // test does not count start-up sounds as its own.
        Run(0.2);
        Sounds();
    }
    // Runs up to `seconds`; the trace lines of restart requests meanwhile.
    std::vector<std::string> Restarts(double seconds) {
        // Time has to pass inside this call, as the trace is gathered around it. Callers split a
        // wait in two, 0.95 s with no request and then 0.1 s with one, which pins a restart to
        // between 0.95 and 1.05 s.
        return TracedEvents("restart", [&] { Run(seconds); });
    }

    StoryBear bear;
    SlidingBear* slide = nullptr;
    ParamAnimator* bars = nullptr;
};

TEST_F(BearSceneTest, TheSlideLiftsTheBearMovesItAtItsSpeedAndSetsItDownOnce) {
    // The marker stands 0.2 above the walking height of -3, because the slide carries the bear at
    // the target's own height and sets it down by 0.2 at the end.
    SceneObject* target = MakeMarker(engine, "Foot", Vec2(1, -3 + 0.2f));
    CallCounter* counter = engine.CreateObject("Counter")->AddComponent<CallCounter>();
    slide->onArrive.Add(counter, &CallCounter::Count);
    slide->target = target;
    slide->Slide();
    // Checked before a frame has run: the lift and the change of animation happen within Slide()
    // itself.
    EXPECT_NEAR(bear.object->Position().y, -2.8, 1e-5);  // lifted
    EXPECT_EQ(bear.Current(), "slide");
    // The trip from x 0 to x 1 at 2 units a second takes 0.5 s, so 0.45 s must find it unfinished
    // and 0.55 s finished.
    Run(0.45);
    EXPECT_EQ(counter->calls, 0);
    Run(0.1);  // 1 unit at 2 a second
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(slide->Enabled());
    EXPECT_FALSE(slide->target);
    EXPECT_NEAR(bear.X(), 1, 0.01);
    EXPECT_NEAR(bear.object->Position().y, -3, 0.01);  // 0.2 below the target
    // Another half second must not report the arrival again.
    Run(0.5);
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(BearSceneTest, TheTransitionWalksUpSlidesDownWalksOnAndSitsWithTheBarsInThroughout) {
    SceneObject* holder = engine.CreateObject("Spiky to hunter");
    // The holder stays inactive until the fields are filled in, so that code run on activation
    // finds them set.
    holder->SetActive(false);
    auto* transition = holder->AddComponent<TransitionSpikyToHunter>();
    transition->franjas = bars;
    transition->bear = bear.control;
    transition->walkTarget = MakeMarker(engine, "Top", Vec2(2, -3));
    transition->slideTarget = MakeMarker(engine, "Foot", Vec2(5, -2.8f));
    transition->finalWalkTarget = MakeMarker(engine, "Seat", Vec2(7, -3));
    holder->SetActive(true);
    transition->Execute(nullptr);
    bool slidBeforeTop = false, barsDropped = false, sawSlide = false;
    // The limit of 600 frames turns a cutscene that never ends into a failed check on inCinematic
    // rather than a hang.
    for (int i = 0; i < 10 * 60 && bear.control->inCinematic; ++i) {
        Frames(engine, 1);
        if (bear.Current() == "slide") {
            sawSlide = true;
            // The walk target is at x 2, so a slide seen below 1.99 began before the walk was
            // over; the 0.01 allows for inexact arrival. The flag keeps a single bad frame until
            // the check after the loop.
            slidBeforeTop |= bear.X() < 1.99f;
        }
        // The cutscene flag is read again after the frame, because the frame that ends the
        // cutscene may also take the bars out and must not count as a drop.
        barsDropped |= bear.control->inCinematic && !bars->GetBool("FranjasIn");
    }
    EXPECT_TRUE(sawSlide);
    EXPECT_FALSE(slidBeforeTop);
    EXPECT_FALSE(barsDropped);
    EXPECT_FALSE(bear.control->inCinematic);
    EXPECT_FALSE(bars->GetBool("FranjasIn"));
    EXPECT_EQ(bear.Current(), "sit");
    EXPECT_NEAR(bear.X(), 7, 0.02);
    EXPECT_NEAR(bear.object->Position().y, -3, 0.01);
}

// The spiked trap with its trapped rig, and the rocks above it wired to the screen
// change beyond.
class SpikyTrapTest : public BearSceneTest {
protected:
    void SetUp() override {
        BearSceneTest::SetUp();
        SceneObject* trapObject = engine.CreateObject("SpikyTrap");
        trapRig = trapObject->AddComponent<RigAnimation>();
        EXPECT_EQ(trapRig->rig.Load("SpikyTrap"), "");
        trapRig->initialAnimation = "off";
        trapCollider = trapObject->AddComponent<BoxCollider2D>();
        trapCollider->isTrigger = true;
        SceneObject* zone = engine.CreateObject("Trap zone");
        zone->SetActive(false);
        trap = zone->AddComponent<SpikyTrap>();
        trap->franjas = bars;
        trap->bear = bear.control;
        trap->walkTarget = MakeMarker(engine, "On the trap", Vec2(3, -3));
        // The trapped double starts 2 below the walk target with its mesh hidden, so the catch has
        // to show it and bring it up to y -3.
        SceneObject* trapped = MakeMarker(engine, "TrappedBear", Vec2(3, -5));
        trapped->SetActive(false);
        trap->trappedBear = trapped->AddComponent<RigAnimation>();
        EXPECT_EQ(trap->trappedBear->rig.Load("Bear"), "");
        trap->trappedBear->SetMeshVisible(false);
        trapped->SetActive(true);
        trap->checkpoint.respawnPoint = MakeMarker(engine, "Checkpoint4", Vec2(-2, -3));
        // The trap object and the zone are separate on purpose of the checks: a catch switches off
        // this object, while the falling rock switches off the zone and leaves this one active
        // with its collider disabled.
        trap->spikyTrap = trapObject;
        EXPECT_EQ(trap->cry.Load("cry_a_lot"), "");
        zone->SetActive(true);

        SceneObject* changeObject = engine.CreateObject("ScreenChange5");
        changeObject->SetActive(false);
        change = changeObject->AddComponent<ChangeScene>();
        // Starts true so that the falling rock can be seen to turn it false; the first two nudges
        // must leave it as it is.
        change->pass = true;
        changeObject->SetActive(true);
        rocks = Animated("Rocks", "Rocks", {"Pile", "Top rock"})->Object()->AddComponent<Rock>();
        rocks->rocks = rocks->GetComponent<ParamAnimator>();
        rocks->changer = change;
        rocks->gameOverTriggerer = zone;
        rocks->trap = trapRig;
        rocks->particles = Child(rocks->Object(), "Dust")->AddComponent<ParticleEmitter>();
        EXPECT_EQ(rocks->movementSound.Load("rock"), "");
        EXPECT_EQ(rocks->bigBumpSound.Load("fall"), "");
        Run(0.1);
        Sounds();
    }
    void Nudge() {
        // A tap within 0.5 s of the last counted one is ignored, so running 0.6 s lets the next
        // tap count.
        rocks->OnTapped();
        Run(0.6);
    }

    RigAnimation* trapRig = nullptr;
    BoxCollider2D* trapCollider = nullptr;
    SpikyTrap* trap = nullptr;
    ChangeScene* change = nullptr;
    Rock* rocks = nullptr;
};

TEST_F(SpikyTrapTest, WalkingIntoTheOpenTrapCatchesTheBearAndRestartsASecondAfterTheArrival) {
    trap->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});  // not the bear
    EXPECT_FALSE(bear.control->inCinematic);
    trap->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_TRUE(bear.control->inCinematic);
    EXPECT_TRUE(bars->GetBool("FranjasIn"));
    // The hidden mesh marks the moment of the catch. The wait gives up after 300 frames, and the
    // assertion then ends the test, since the checks below need a bear that has been caught.
    int frames = 0;
    while (bear.rig->MeshVisible() && frames++ < 5 * 60) Frames(engine, 1);
    ASSERT_FALSE(bear.rig->MeshVisible());
    EXPECT_NEAR(bear.X(), 3, 0.02);
    EXPECT_TRUE(trap->trappedBear->MeshVisible());
    EXPECT_EQ(trap->trappedBear->State()->GetCurrent(0)->name, "trapped");
    EXPECT_NEAR(trap->trappedBear->Object()->Position().y, -3, 1e-4);
    EXPECT_FALSE(trap->spikyTrap->ActiveSelf());
    // Other sounds may have come before, so the last two are compared: the cry, then the snap.
    std::vector<std::string> heard = Sounds();
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()),
              (std::vector<std::string>{"cry_a_lot", "trap_snap"}));
    trap->OnTriggerEnter(Contact{bear.object, nullptr});  // once only
    EXPECT_TRUE(Restarts(0.95).empty());
    std::vector<std::string> restarts = Restarts(0.1);
    ASSERT_EQ(restarts.size(), 1u);
    // The restart's trace line names the respawn point's object as its checkpoint.
    EXPECT_NE(restarts[0].find("\"checkpoint\":\"Checkpoint4\""), std::string::npos);
    EXPECT_TRUE(bars->GetBool("FranjasIn"));  // never taken out
}

TEST_F(SpikyTrapTest, TheThirdNudgeDropsTheRockWhichShutsTheTrapAndOpensTheWayOn) {
    rocks->OnTapped();
    Run(0.3);
    rocks->OnTapped();  // inside the 0.5 s: no sound, no nudge
    std::vector<std::string> heard = Sounds();
    EXPECT_EQ(heard, std::vector<std::string>{"rock"});
    // This makes 0.6 s since the first tap but 0.3 s since the ignored one. The next nudge must
    // count as the second, so an ignored tap may not start the wait anew.
    Run(0.3);
    Nudge();
    EXPECT_TRUE(change->pass);
    EXPECT_TRUE(trapCollider->Enabled());
    Nudge();  // the third: the top rock falls
    // Nudge() has already run 0.6 s, which gives the fall 1.6 s in all to land and set off the
    // trap.
    Run(1.0);
    EXPECT_FALSE(change->pass);
    EXPECT_FALSE(trap->Object()->ActiveSelf());
    EXPECT_TRUE(trapRig->Object()->ActiveSelf());
    EXPECT_FALSE(trapCollider->Enabled());
    EXPECT_EQ(trapRig->State()->GetCurrent(0)->name, "on");
    heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fall"), 2);       // the two bumps
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "trap_snap"), 1);  // the snap's event
}

TEST_F(SpikyTrapTest, WhileTheBarsAreInTheRocksIgnoreTaps) {
    Block(true);
    // The movement sound is the sign that a tap counted, so silence means that it was ignored.
    rocks->OnTapped();
    EXPECT_TRUE(Sounds().empty());
}

// The catch zone by the hunter, with his cage door.
class CatchTest : public BearSceneTest {
protected:
    void SetUp() override {
        BearSceneTest::SetUp();
        SceneObject* hunterObject = engine.CreateObject("Hunter");
        hunterObject->SetActive(false);
        hunter = hunterObject->AddComponent<Cazador>();
        hunter->anim = Child(hunterObject, "Hunter rig")->AddComponent<RigAnimation>();
        EXPECT_EQ(hunter->anim->rig.Load("Hunter"), "");
        hunter->animator = hunterObject->AddComponent<ParamAnimator>();
        EXPECT_EQ(hunter->animator->controller.Load("HunterMove"), "");
        hunter->speaker = hunterObject->AddComponent<Speaker>();
        // The hunter and the catch zone share this one door, so either of them acts on the same
        // animator.
        door = Animated("Cage", "CageDoor", {"Door"});
        hunter->door = door;
        hunter->outroTriggerer = engine.CreateObject("OutroTrigger");
        hunterObject->SetActive(true);
        SceneObject* zone = engine.CreateObject("Catch zone");
        zone->SetActive(false);
        catcher = zone->AddComponent<CatchTheBear>();
        catcher->franjas = bars;
        catcher->cazador = hunter;
        catcher->bear = bear.control;
        // The cage target is 1 above the walking height of -3, so the bear has to be lifted as
        // well as run sideways.
        catcher->jailedTarget = MakeMarker(engine, "In the cage", Vec2(4, -2));
        catcher->checkpoint.respawnPoint = MakeMarker(engine, "Checkpoint5", Vec2(-1, -3));
        catcher->door = door;
        zone->SetActive(true);
        Run(0.1);
    }
    Cazador* hunter = nullptr;
    ParamAnimator* door = nullptr;
    CatchTheBear* catcher = nullptr;
};

TEST_F(CatchTest, TheBearIsScaredRunsIntoTheCageLiftedTheDoorShutsAndTheLevelRestarts) {
    catcher->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});
    EXPECT_FALSE(catcher->_blocked);
    catcher->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_TRUE(catcher->_blocked);
    // No frame has run since the contact, so both scares, the bars and the drawing order are set
    // within the call.
    EXPECT_EQ(hunter->anim->State()->GetCurrent(0)->name, "scare_bear");
    EXPECT_EQ(bear.Current(), "scare 2");
    EXPECT_TRUE(bars->GetBool("FranjasIn"));
    EXPECT_EQ(bear.rig->sortingOrder, 12);
    int frames = 0;
    while (bear.Current() != "run" && frames++ < 3 * 60) Frames(engine, 1);
    ASSERT_EQ(bear.Current(), "run");
    // The height is sampled as the run begins, so that exact equality 0.9 s later shows the bear
    // moving sideways alone at first.
    float startY = bear.object->Position().y;
    Run(0.9);
    EXPECT_FLOAT_EQ(bear.object->Position().y, startY);  // the lift waits 1 s
    frames = 0;
    while (bear.Current() != "blocked" && frames++ < 8 * 60) Frames(engine, 1);
    ASSERT_EQ(bear.Current(), "blocked");
    // By the time the bear is blocked the door's speed has been set to 1. The height is left for
    // later, as the lift may still be under way.
    EXPECT_EQ(door->GetFloat("speed"), 1);
    EXPECT_NEAR(bear.X(), 4, 0.02);
    Run(3.5);  // the lift's last step puts it at the cage's height
    EXPECT_NEAR(bear.object->Position().y, -2, 1e-4);
    // A second contact that was accepted would put the bear back into its scare, so staying
    // blocked shows that it was ignored.
    catcher->OnTriggerEnter(Contact{bear.object, nullptr});  // once only
    EXPECT_EQ(bear.Current(), "blocked");
}

TEST_F(CatchTest, TheRestartComesReflexionWaitAfterBlockedStarts) {
    // Half a unit away and at walking height, the target makes for a short run with no height to
    // gain. The second is then counted from the blocked animation, not from the end of a lift.
    catcher->jailedTarget->SetPosition(Vec3(0.5f, -3, 0));
    catcher->OnTriggerEnter(Contact{bear.object, nullptr});
    int frames = 0;
    while (bear.Current() != "blocked" && frames++ < 8 * 60) Frames(engine, 1);
    ASSERT_EQ(bear.Current(), "blocked");
    EXPECT_TRUE(Restarts(0.95).empty());
    std::vector<std::string> restarts = Restarts(0.1);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_NE(restarts[0].find("\"checkpoint\":\"Checkpoint5\""), std::string::npos);
}
}  // namespace
