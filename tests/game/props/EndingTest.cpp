/*
 * Takes the story's ending through its stages. The bear entering the trigger starts the fade and
 * the final cinematic; the camera swap shows the outro, starts its music and mutes the footsteps;
 * the last stage sends the outro bear to its seat and plays the closing text. Tests call the later
 * stages directly, so none has to wait for the fade. The footstep switch sits in a shared audio
 * player that outlives a scene, which is why one test loads another scene after the swap.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "engine/physics/Body2D.h"
#include "engine/rig/RigAnimation.h"
#include "engine/rig/RigData.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"
#include "game/props/FinalBear.h"
#include "game/props/FinalCinematic.h"
#include "game/props/OutroSound.h"
#include "game/props/OutroTriggerer.h"
#include "game/ui/EventDrivenAudio.h"
#include "game/ui/UI.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/props/PropKit.h"

namespace {
// The ending's pieces around the story bear: the trigger (awake), the final cinematic,
// the outro camera and scenery, the outro bear, its music and the closing text (the
// fade and the text stand on a plain "speed" animator: only their parameter matters).
class EndingTest : public PropTest {
protected:
    // Several objects are switched off while their components are added and wired, then switched
    // on, so activation finds the fields already set. The trigger's zone comes last because it
    // refers to all the other pieces.
    void SetUp() override {
        PropTest::SetUp();
        MakeCameraAndSurface(engine);
        bear = MakeStoryBear(engine);
        SceneObject* canvas = engine.CreateObject("GameCanvas");
        canvas->SetActive(false);
        ui = canvas->AddComponent<UI>();
        ui->pawOff = Animated("MenuButton", "MenuPaw");
        canvas->SetActive(true);
        SceneObject* zone = engine.CreateObject("OutroTrigger");
        zone->SetActive(false);
        trigger = zone->AddComponent<OutroTriggerer>();
        trigger->mainCamera = engine.FindObject("MainCamera");
        trigger->outroCamera = engine.CreateObject("Outro camera");
        trigger->outroCamera->SetActive(false);
        trigger->outro = engine.CreateObject("Outro scenery");
        trigger->outro->SetActive(false);
        trigger->outroUI = engine.CreateObject("Outro overlay");
        trigger->outroUI->SetActive(false);
        trigger->fade = Animated("Fade", "FruitButtonOut");
        trigger->fruitUI = Animated("FruitButton", "FruitButtonOut");
        trigger->ui = ui;
        SceneObject* cinematicObject = engine.CreateObject("Final cinematic");
        cinematicObject->SetActive(false);
        cinematic = cinematicObject->AddComponent<FinalCinematic>();
        cinematic->bear = bear.control;
        cinematic->walkTarget = MakeMarker(engine, "Where the bear stays", Vec2(2, -3));
        cinematicObject->SetActive(true);
        trigger->cinematic = cinematic;
        SceneObject* music = engine.CreateObject("OutroMusic");
        music->SetActive(false);
        sound = music->AddComponent<OutroSound>();
        sound->speaker = music->AddComponent<Speaker>();
        EXPECT_EQ(sound->speaker->clip.Load("outro_music"), "");
        music->SetActive(true);
        trigger->sound = sound;
        SceneObject* outroBear = MakeMarker(engine, "OutroBear", Vec2(40, -3));
        outroBear->SetActive(false);
        finalBear = outroBear->AddComponent<FinalBear>();
        finalBear->bear = outroBear->AddComponent<RigAnimation>();
        EXPECT_EQ(finalBear->bear->rig.Load("OutroBear"), "");
        finalBear->bear->initialAnimation = "idle_sit";
        finalBear->target = MakeMarker(engine, "Outro seat", Vec2(43, -3));
        finalBear->control = bear.control;
        finalBear->texto = Animated("ClosingText", "FruitButtonOut");
        outroBear->SetActive(true);
        trigger->bear = finalBear;
        zone->SetActive(true);
        Run(0.2);
        // Reading the sounds also empties the record, so each test starts with none from the
        // setup.
        Sounds();
    }
    std::string OutroBear() { return finalBear->bear->State()->GetCurrent(0)->name; }
    // A footstep as the bear's walk keys it.
    size_t Footstep() {
        // The event goes straight to the audio player. The result counts all sounds since the last
        // read, so anything played earlier must be read first or it is counted as well.
        RigEvent step;
        step.name = "footstep";
        EventDrivenAudio::Instance()->CatchBearEvent(nullptr, &step);
        return Sounds().size();
    }

    StoryBear bear;
    UI* ui = nullptr;
    OutroTriggerer* trigger = nullptr;
    FinalCinematic* cinematic = nullptr;
    OutroSound* sound = nullptr;
    FinalBear* finalBear = nullptr;
};

TEST_F(EndingTest, TheBearWalkingInStartsTheFadeOnceAndIsTakenForGood) {
    trigger->OnTriggerEnter(Contact{bear.fruit->Object(), nullptr});  // not the bear
    EXPECT_FALSE(trigger->outroUI->ActiveSelf());
    trigger->OnTriggerEnter(Contact{bear.object, nullptr});
    EXPECT_TRUE(trigger->outroUI->ActiveSelf());
    EXPECT_EQ(trigger->fade->GetFloat("speed"), 1);
    EXPECT_EQ(trigger->fruitUI->GetFloat("speed"), 1);
    EXPECT_TRUE(bear.control->inCinematic);
    // Long enough for the bear to reach the cinematic's walk target at x = 2.
    Run(3);
    EXPECT_NEAR(bear.X(), 2, 0.02);
    EXPECT_TRUE(bear.control->inCinematic);  // never handed back
    // Putting the parameter back to 0 leaves a mark: a second start of the fade would set it to 1
    // again.
    trigger->fade->SetFloat("speed", 0);
    trigger->OnTriggerEnter(Contact{bear.object, nullptr});  // once only
    EXPECT_EQ(trigger->fade->GetFloat("speed"), 0);
}

TEST_F(EndingTest, TheSwapShowsTheOutroFadesTheMusicInAndSilencesTheFootsteps) {
    EXPECT_EQ(Footstep(), 1u);
    trigger->SwapCameras();
    EXPECT_FALSE(trigger->mainCamera->ActiveSelf());
    EXPECT_TRUE(trigger->outroCamera->ActiveSelf());
    EXPECT_TRUE(trigger->outro->ActiveSelf());
    EXPECT_TRUE(sound->speaker->IsPlaying());
    // The volume rises from 0 to 1 over three seconds, so one frame adds a third of the frame
    // time.
    EXPECT_NEAR(sound->speaker->volume, engine.frameTime / 3, 1e-5);  // the first step at once
    Run(1.5);
    EXPECT_NEAR(sound->speaker->volume, 0.5, 0.02);
    // 3.1 s have now passed, just over the length of the rise, and the exact 1 shows that the
    // volume stops there.
    Run(1.6);
    EXPECT_EQ(sound->speaker->volume, 1);
    // The first footstep was already taken out of the record by its own count, which leaves the
    // music, started once.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"outro_music"});
    EXPECT_EQ(Footstep(), 0u);
}

TEST_F(EndingTest, TheSilencedFootstepsDoNotOutlastTheStory) {
    trigger->SwapCameras();
    // Drops the music's start from the record, so the next count covers the footstep alone.
    Sounds();
    EXPECT_EQ(Footstep(), 0u);
    // Back at the main menu: the effects player is kept across the load, its switch too.
    engine.NewScene("MainMenu");
    engine.RunFrame();
    // Stops the test if the player is gone, because the lines below dereference it.
    ASSERT_NE(EventDrivenAudio::Instance(), nullptr);
    EXPECT_FALSE(EventDrivenAudio::Instance()->turnOffSteps);
    EXPECT_EQ(Footstep(), 1u);
}

TEST_F(EndingTest, TheOutroBearWalksToItsPlaceSitsOpensItsMouthAndTheTextPlays) {
    trigger->ExecuteOutro();
    EXPECT_EQ(OutroBear(), "walk");
    Run(0.45);  // 3 units at the story bear's walking speed of 6
    EXPECT_EQ(OutroBear(), "walk");
    // 0.55 s in total, just past the 0.5 s that the walk takes.
    Run(0.1);
    EXPECT_EQ(OutroBear(), "sit");
    EXPECT_NEAR(finalBear->Object()->Position().x, 43, 1e-4);
    // The text is held back while the bear sits down and starts together with the opened mouth.
    EXPECT_EQ(finalBear->texto->GetFloat("speed"), 0);
    Run(1);
    EXPECT_EQ(OutroBear(), "blocked");
    EXPECT_EQ(finalBear->texto->GetFloat("speed"), 1);
}

TEST_F(EndingTest, AnOutroBearAlreadyInItsPlaceSitsAtOnce) {
    // With no distance left to walk, the bear must sit within the call itself, before any frame
    // runs.
    finalBear->Object()->SetPosition(finalBear->target->Position());
    finalBear->Execute();
    EXPECT_EQ(OutroBear(), "sit");
}
}  // namespace
