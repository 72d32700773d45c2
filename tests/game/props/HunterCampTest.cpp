/*
 * Plays the camp's props against each other on their real rigs and animators, calling their
 * handlers directly and stepping frames in between. The first fixture builds the hunter with his
 * cage and outro trigger; the second extends it with the things that scare or sting him. Both wire
 * up the scene, run it briefly and empty the sound record, so a test begins with an idle hunter
 * and silence. Results are read from the rig's current animation, the animators' parameters and
 * the sound record. Reading that record through Sounds or Count empties it, so the order of the
 * checks matters.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/cinematics/CatchTheBear.h"
#include "game/cinematics/Cazador.h"
#include "game/level/LevelRestarter.h"
#include "game/props/Bees.h"
#include "game/props/Jaula.h"
#include "game/props/Panal.h"
#include "game/props/Puercoespin.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The hunter's camp as the last screen builds it: the hunter on his movement animator,
// his cage, the porcupine, the hive and its swarm, and the outro trigger asleep.
class HunterCampTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        hunterObject = engine.CreateObject("Hunter");
        // Held inactive while his references and clips are filled in, so that he starts with his
        // fields set when SetActive(true) below wakes him.
        hunterObject->SetActive(false);
        SceneObject* body = Child(hunterObject, "Hunter rig");
        hunterRig = body->AddComponent<RigAnimation>();
        EXPECT_EQ(hunterRig->rig.Load("Hunter"), "");
        hunterRig->initialAnimation = "idle";
        move = hunterObject->AddComponent<ParamAnimator>();
        EXPECT_EQ(move->controller.Load("HunterMove"), "");
        door = Animated("Cage", "CageDoor", {"Door"});
        EXPECT_EQ(door->Object()->AddComponent<Jaula>()->close.Load("cage"), "");
        outro = engine.CreateObject("OutroTrigger");
        outro->SetActive(false);
        hunter = hunterObject->AddComponent<Cazador>();
        hunter->beesTarget = Child(hunterObject, "Bees target", Vec2(0, 2));
        hunter->anim = hunterRig;
        hunter->animator = move;
        hunter->door = door;
        hunter->outroTriggerer = outro;
        hunter->speaker = hunterObject->AddComponent<Speaker>();
        // Pointers to members let one loop fill the fields. Each field gets a different clip, so a
        // name in the record tells which of the hunter's reactions played.
        const std::pair<AssetRef<SoundClip> Cazador::*, const char*> clips[] = {
            {&Cazador::scareTheBear, "cry_wtf2"}, {&Cazador::laugh, "hunter_laugh"},
            {&Cazador::scream, "hunter_scream"},  {&Cazador::relief, "tree_shake"},
            {&Cazador::noooooou, "cry_a_lot"},    {&Cazador::douh, "strong_footstep"},
        };
        for (auto [field, name] : clips) EXPECT_EQ((hunter->*field).Load(name), "");
        hunterObject->SetActive(true);
        Run(0.1);
        Sounds();
    }
    // Track 0 must have an animation on it, as its entry is read without a check.
    std::string Hunter() { return hunterRig->State()->GetCurrent(0)->name; }
    // Runs until the hunter's rig plays `name` (at most `seconds`); whether it did.
    bool RunUntil(const std::string& name, double seconds) {
        // The name is checked before each frame, so an animation already playing costs no time. A
        // limit of 2 s gives 120 frames, with a last check after them.
        for (int i = 0; i < seconds * 60; ++i) {
            if (Hunter() == name) return true;
            Frames(engine, 1);
        }
        return Hunter() == name;
    }
    // Empties the whole record, other clips included. To count two clips over the same stretch,
    // keep one Sounds() result and count in that.
    int Count(const std::string& clip) {
        int n = 0;
        for (const auto& s : Sounds()) n += s == clip;
        return n;
    }

    SceneObject* hunterObject = nullptr;
    RigAnimation* hunterRig = nullptr;
    ParamAnimator* move = nullptr;
    ParamAnimator* door = nullptr;
    SceneObject* outro = nullptr;
    Cazador* hunter = nullptr;
};

// The hive and its swarm, the porcupine and the catch zone around the same hunter.
class CampPropsTest : public HunterCampTest {
protected:
    void SetUp() override {
        HunterCampTest::SetUp();
        catcher = engine.CreateObject("Catch zone");
        hive = Animated("Hive", "Hive", {"Body"})->Object()->AddComponent<Panal>();
        hive->animator = hive->GetComponent<ParamAnimator>();
        SceneObject* swarm = engine.CreateObject("Bees");
        swarm->SetActive(false);
        bees = swarm->AddComponent<Bees>();
        // Buzzing reads effect[0] and effect[1], so the swarm needs both emitters.
        for (const char* name : {"Dots", "Glow"})
            bees->effect.push_back(Child(swarm, name)->AddComponent<ParticleEmitter>());
        bees->target = Child(hive->Object(), "Swarm rest", Vec2(0, -0.5));
        bees->speaker = swarm->AddComponent<Speaker>();
        EXPECT_EQ(bees->happyBee.Load("bees"), "");
        EXPECT_EQ(bees->angryBee.Load("bees"), "");
        swarm->SetActive(true);
        // Unlike the swarm and the porcupine, the hive is active from its creation; its references
        // are still all set before Run steps the first frame.
        hive->cazador = hunter;
        hive->bearCatcher = catcher;
        hive->bees = bees;
        SceneObject* p = engine.CreateObject("Porcupine");
        p->SetActive(false);
        porcupine = p->AddComponent<Puercoespin>();
        porcupine->anim = p->AddComponent<RigAnimation>();
        EXPECT_EQ(porcupine->anim->rig.Load("Porcupine"), "");
        porcupine->anim->initialAnimation = "sleep";
        porcupine->hunter = hunter;
        p->SetActive(true);
        Run(0.1);
        Sounds();
    }
    bool Buzzing() { return bees->effect[0]->IsPlaying() && bees->effect[1]->IsPlaying(); }
    std::string Porcupine() { return porcupine->anim->State()->GetCurrent(0)->name; }

    SceneObject* catcher = nullptr;
    Panal* hive = nullptr;
    Bees* bees = nullptr;
    Puercoespin* porcupine = nullptr;
};

TEST_F(HunterCampTest, TheJumpScareSighsWalksBackExposedAndSettlesAtHisPost) {
    hunter->GetScared();
    EXPECT_EQ(Hunter(), "jump scare");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"hunter_scream"});
    ASSERT_TRUE(RunUntil("tran_js_walk", 2));
    EXPECT_EQ(Count("tree_shake"), 1);  // the sigh of relief
    // The sigh comes before this walk starts, and he is still not exposed when it does; that
    // happens on the way.
    ASSERT_TRUE(RunUntil("walk", 2));
    EXPECT_FALSE(hunter->vulnerable);
    // The walk back's own events make him exposed and bring him home.
    ASSERT_TRUE(RunUntil("trans_walk_idle", 4));
    EXPECT_TRUE(hunter->vulnerable);
    ASSERT_TRUE(RunUntil("idle", 2));
    EXPECT_TRUE(hunterRig->State()->GetCurrent(0)->loop);
    // Child 0 is the rig's object, the first one SetUp attached. The walk has to end with it back
    // at the hunter's own origin.
    EXPECT_NEAR(hunterObject->Children()[0]->LocalPosition().x, 0, 0.01);
}

TEST_F(HunterCampTest, AStingDuringTheJumpScareCutsItShortAndTheTripJailsHim) {
    hunter->GetScared();
    Run(0.3);
    // Called by hand, because the walk back that would expose him has not come yet.
    hunter->BecomeVulnerable();
    hunter->GetStungByBees();
    EXPECT_TRUE(outro->ActiveSelf());
    EXPECT_EQ(Hunter(), "scare_bee");
    EXPECT_EQ(move->GetFloat("speed"), 0);
    // 0.45 s is 27 frames and the next 0.1 s is 6 more, so the two counts stand on either side of
    // the cry's 30th frame.
    Run(0.45);
    EXPECT_EQ(Count("cry_a_lot"), 0);
    Run(0.1);
    EXPECT_EQ(Count("cry_a_lot"), 1);  // 0.5 s after the sting, whatever plays
    ASSERT_TRUE(RunUntil("run_scared", 2));
    // The flight's own event trips him into the cage; the door shuts 0.3 s later.
    ASSERT_TRUE(RunUntil("tropezon", 3));
    EXPECT_EQ(Count("strong_footstep"), 1);
    EXPECT_EQ(door->GetFloat("speed"), 0);
    // 0.32 s rounds to 19 frames, one more than the 18 of the door's 0.3 s delay.
    Run(0.32);
    EXPECT_EQ(door->GetFloat("speed"), 1);
    ASSERT_TRUE(RunUntil("idle_jailed", 3));
    // Kept in a vector because two clips are counted from it. It starts at the trip, where Count
    // last emptied the record.
    std::vector<std::string> heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "cage"), 1);  // the door calls Jaula.Close
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "tree_shake"), 0);  // no relief
    EXPECT_TRUE(hunter->vulnerable);
    // Stung: no scare, no catch any more.
    hunter->GetScared();
    hunter->CatchTheBear();
    EXPECT_EQ(Hunter(), "idle_jailed");
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HunterCampTest, ASecondScareDuringTheFirstRestartsItAndSighsTwice) {
    hunter->GetScared();
    Run(0.5);
    hunter->GetScared();
    EXPECT_EQ(Count("hunter_scream"), 2);
    // The second scare plays the animation again from its first moment instead of letting the
    // running one go on.
    EXPECT_NEAR(hunterRig->State()->GetCurrent(0)->time, 0, 1e-4);
    ASSERT_TRUE(RunUntil("tran_js_walk", 2));
    // Each scare brings its own sigh: restarting the animation does not cancel the one already
    // due.
    EXPECT_EQ(Count("tree_shake"), 2);
}

TEST_F(HunterCampTest, HavingCaughtTheBearHeLaughsAfterTheScareAndIgnoresEverythingElse) {
    hunter->CatchTheBear();
    EXPECT_EQ(Hunter(), "scare_bear");
    EXPECT_EQ(Count("cry_wtf2"), 1);
    hunter->GetScared();
    // The sting is refused as a whole: he is not marked as attacked and the outro trigger stays
    // asleep.
    hunter->GetStungByBees();
    EXPECT_EQ(Hunter(), "scare_bear");
    EXPECT_FALSE(hunter->beingAttacked);
    EXPECT_FALSE(outro->ActiveSelf());
    // The laugh is 1.5 s after "scare_bear" completes, not after it starts.
    float length = hunterRig->State()->GetCurrent(0)->Duration();
    // The length was read while "scare_bear" was still on the track. The waits reach 1.4 s and
    // then 1.55 s past its end, either side of the laugh, and until then the finished animation
    // stays current.
    Run(length + 1.4);
    EXPECT_EQ(Hunter(), "scare_bear");
    Run(0.15);
    EXPECT_EQ(Hunter(), "idle happy");
    EXPECT_EQ(Count("hunter_laugh"), 1);
}

TEST_F(CampPropsTest, TwoPorcupineTapsFrightenTheHunterAndTapsWhileItMovesAreIgnored) {
    porcupine->OnTapped();
    EXPECT_EQ(Porcupine(), "wake 1");
    Run(0.2);
    porcupine->OnTapped();  // still stirring
    EXPECT_EQ(Porcupine(), "wake 1");
    Run(1.5);
    EXPECT_EQ(Porcupine(), "sleep");
    // The flag remembers the first tap after the rig has gone back to sleep; it is what makes the
    // next tap the second one. After that tap it is cleared again.
    EXPECT_TRUE(porcupine->awake);
    EXPECT_EQ(Hunter(), "idle");
    Run(5);  // the second tap works however late it comes
    porcupine->OnTapped();
    EXPECT_EQ(Porcupine(), "wake 2");
    EXPECT_EQ(Hunter(), "jump scare");  // at once, not at the wake's end
    Run(2);
    EXPECT_EQ(Porcupine(), "sleep");
    EXPECT_FALSE(porcupine->awake);
}

TEST_F(CampPropsTest, NeitherThePorcupineNorTheHiveReactsWhileTheBarsAreIn) {
    // This tap starts the cooldown, and its buzz is thrown away so that the silence checked below
    // belongs to the blocked taps.
    hive->OnTapped();
    Sounds();
    Block(true);
    porcupine->OnTapped();
    hive->OnTapped();
    EXPECT_EQ(Porcupine(), "sleep");
    EXPECT_TRUE(Sounds().empty());
    Run(0.4);
    Block(false);
    // With the one frame each Block takes, 24 + 42 + 2 = 68 frames, about 1.13 s, have passed
    // since the first tap.
    Run(0.7);  // the hive's cooldown ran down while the bars were in
    hive->OnTapped();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"bees"});
}

TEST_F(CampPropsTest, AHiveTapWhileHeIsNotExposedOnlyStirsTheSwarmForABit) {
    hive->OnTapped();
    EXPECT_TRUE(Buzzing());
    std::vector<std::string> heard;
    // Read from the device itself because Sounds gives only the names, and the volume is wanted
    // too. This leaves the record full, hence the call to Sounds after it.
    for (const auto& play : device->Plays()) {
        heard.push_back(play.clip);
        EXPECT_FLOAT_EQ(play.startVolume, 0.8f);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"bees"});
    Sounds();
    Run(0.5);
    hive->OnTapped();  // inside the cooldown: nothing
    EXPECT_TRUE(Sounds().empty());
    Run(1.0);
    hive->OnTapped();  // a second stir restarts the 2.8 s from its own tap
    EXPECT_EQ(Sounds(), std::vector<std::string>{"bees"});
    // This is 4.2 s after the first tap, so the first stir's end at 2.8 s has passed without
    // stopping the swarm.
    Run(2.7);
    EXPECT_TRUE(Buzzing());
    Run(0.15 + 1.1);  // stopped at 2.8 s; the last dots have faded a lifetime later
    EXPECT_FALSE(bees->effect[0]->IsPlaying());
    EXPECT_FALSE(hunter->beingAttacked);
    EXPECT_TRUE(catcher->ActiveSelf());
}

TEST_F(CampPropsTest, AHiveTapWhileHeIsExposedSendsTheSwarmForGoodAndTakesAwayHisReach) {
    hive->OnTapped();  // a stir first
    // Long enough for the cooldown to run out, while the stir still has 1.6 s of its 2.8 s left.
    // Its end therefore falls during the attack and must not stop it.
    Run(1.2);
    hunter->BecomeVulnerable();
    hive->OnTapped();
    EXPECT_TRUE(hunter->beingAttacked);
    EXPECT_FALSE(catcher->ActiveSelf());
    EXPECT_TRUE(outro->ActiveSelf());
    EXPECT_TRUE(bees->speaker->IsPlaying());
    Run(4);  // well past the stir's 2.8 s
    EXPECT_TRUE(Buzzing());
    // The swarm has left its rest under the hive for the point 2 units above the hunter's origin.
    EXPECT_LT(Vec3::Distance(bees->Object()->Position(), hunter->beesTarget->Position()), 0.2f);
    Sounds();
    hive->OnTapped();  // spent
    EXPECT_TRUE(Sounds().empty());
}
}  // namespace
