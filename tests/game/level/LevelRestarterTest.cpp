/*
 * Drives real restarts of the fixture level and checks what carries over. Restart copies the
 * panel's found flags at once, the old scene goes about two seconds later, and the new panel, bear
 * and camera then show what the restarter kept. Old objects are held through Ref, which turns
 * empty when they are destroyed; everything else is looked up again after the reload. TraceText
 * closes the trace, so it is read after the last step that should be recorded.
 */
#include "engine/animator/ParamAnimator.h"
#include "engine/render/Camera.h"
#include "game/level/ChangeScene.h"
#include "game/level/PataUI.h"
#include "game/ui/LagartijaUI.h"
#include "tests/game/level/LevelTestKit.h"

namespace {
std::vector<bool> SlotFlags(UI* ui) {
    std::vector<bool> flags;
    for (auto& slot : ui->lagartijas) flags.push_back(slot->acquired);
    return flags;
}
}  // namespace

TEST_F(LevelTest, BeforeAnyRestartFiveSecretsAreUnfound) {
    ASSERT_TRUE(Restarter());
    EXPECT_EQ(Restarter()->acquired, std::vector<bool>(5, false));
    EXPECT_FALSE(Restarter()->restarted);
    EXPECT_EQ(Restarter()->bear, Bear());
}

TEST_F(LevelTest, RestartSnapshotsOneFlagPerPanelSlot) {
    UI* ui = Ui();
    // Three slots instead of five show that the snapshot takes its length from the panel. No frame
    // follows Restart, so the copy must be made within the call.
    ui->lagartijas.resize(3);
    ui->lagartijas[1]->Acquire();
    Restarter()->Restart(*Bear()->checkpoint);
    EXPECT_EQ(Restarter()->acquired, (std::vector<bool>{false, true, false}));
}

TEST_F(LevelTest, RestartWithNoSecretFoundMarksNoSlot) {
    RestartAt(*Bear()->checkpoint);
    EXPECT_EQ(Restarter()->acquired, std::vector<bool>(5, false));
    EXPECT_EQ(SlotFlags(Ui()), std::vector<bool>(5, false));
}

TEST_F(LevelTest, SecretFoundBeforeAFailureIsMarkedAfterTheReload) {
    Ui()->AddLagartija(2);
    Ref<UI> oldUi = Ui();
    RestartAt(*Bear()->checkpoint);
    ASSERT_FALSE(oldUi);  // the panel is the reloaded scene's
    EXPECT_EQ(SlotFlags(Ui()), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(On<ParamAnimator>("Slot2")->GetBool("acquired"));
    EXPECT_FALSE(On<ParamAnimator>("Slot1")->GetBool("acquired"));
}

TEST_F(LevelTest, RestartPutsTheNewBearAndTheCameraAtTheCheckpoint) {
    Ref<BearControl> oldBear = Bear();
    // The checkpoint belongs to the scene that is about to go, so the restarter has to keep its
    // positions past the owner's end.
    RestartAt(On<ChangeScene>("ScreenChange3")->checkpoint);
    ASSERT_FALSE(oldBear);
    BearControl* bear = Bear();
    EXPECT_EQ(bear->Object()->Position(), Vec3(40, -3, 0));
    EXPECT_EQ(Camera::Main()->Object()->Position(), Vec3(40, 1, -10));
    EXPECT_TRUE(Restarter()->restarted);
    EXPECT_EQ(Restarter()->bear, bear);
    // The bear's checkpoint now points at fresh points where it restarted.
    ASSERT_EQ(bear->checkpoint, &bear->ownCheckpoint);
    EXPECT_EQ(bear->checkpoint->respawnPoint->Position(), Vec3(40, -3, 0));
    EXPECT_EQ(bear->checkpoint->cameraPosition->Position(), Vec3(40, 1, -10));
    EXPECT_NE(TraceText().find(R"("ev":"restart","checkpoint":"Checkpoint3",)"
                               R"("pos":[40.000,-3.000,0.000],"cam":[40.000,1.000,-10.000]})"),
              std::string::npos);
}

// Bear and camera are moved to x 30 after a restart at x 25. Coming back to 25 shows that the
// bear's own checkpoint decides, not the place of the failure, and that the fresh checkpoint keeps
// the name Checkpoint2.
TEST_F(LevelTest, SecondFailureRestartsWhereTheFirstOneDid) {
    RestartAt(On<ChangeScene>("ScreenChange2")->checkpoint);
    Bear()->Object()->SetPosition(Vec3(30, -3, 0));
    Camera::Main()->Object()->SetPosition(Vec3(30, 0, -10));
    RestartAt(*Bear()->checkpoint);
    EXPECT_EQ(Bear()->Object()->Position(), Vec3(25, -3, 0));
    EXPECT_EQ(Camera::Main()->Object()->Position(), Vec3(25, 0.5f, -10));
    EXPECT_EQ(Count(TraceText(), R"("checkpoint":"Checkpoint2")"), 2u);
}

// Brackets the moment of the swap: the old bear is there after 1.9 seconds and gone after 2.1, so
// the 2.2 seconds of RestartAt are enough.
TEST_F(LevelTest, ReloadRunsInTheBackgroundBehindThePaw) {
    Ref<BearControl> oldBear = Bear();
    Restarter()->Restart(*Bear()->checkpoint);
    RunFrame();
    EXPECT_EQ(On<ParamAnimator>("PawImage")->CurrentState(), "Closed");
    RunSeconds(1.9);
    EXPECT_TRUE(oldBear);  // the paw is still closing
    RunSeconds(0.2);
    ASSERT_FALSE(oldBear);
    RunFrame();
    EXPECT_EQ(On<ParamAnimator>("PawImage")->CurrentState(), "Open");
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"load","name":"RestartLevel","mode":"background")"), 1u);
}

TEST_F(LevelTest, RestartSwitchesTheFootstepsBackOn) {
    EventDrivenAudio::Instance()->turnOffSteps = true;
    // No frame runs between the call and the check, so Restart itself must clear the flag.
    Restarter()->Restart(*Bear()->checkpoint);
    EXPECT_FALSE(EventDrivenAudio::Instance()->turnOffSteps);
}

TEST_F(LevelTest, FailureDuringARestartDoesNotReloadTwice) {
    Restarter()->Restart(*Bear()->checkpoint);
    RunSeconds(1);
    // Asks for x 40 while the first restart is under way. The call is dropped, not queued: the
    // bear ends at x 0 after four seconds in all, long enough for a second reload to have shown.
    Restarter()->Restart(On<ChangeScene>("ScreenChange3")->checkpoint);
    RunSeconds(3);
    EXPECT_EQ(Bear()->Object()->Position(), Vec3(0, -3, 0));
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"restart")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"load")"), 2u);  // the first load of the level, one reload
}

TEST_F(LevelTest, ReturningToTheMainMenuForgetsTheRestart) {
    // A found secret and a finished restart give the restarter something to forget; the level
    // loaded afterwards must bring a new instance with five clear flags.
    Ui()->AddLagartija(0);
    RestartAt(*Bear()->checkpoint);
    Restarter()->MainMenuReturn();
    RunFrame();
    EXPECT_FALSE(Restarter());
    ASSERT_TRUE(engine.LoadScene("RestartLevel"));
    RunFrame();
    ASSERT_TRUE(Restarter());
    EXPECT_FALSE(Restarter()->restarted);
    EXPECT_EQ(Restarter()->acquired, std::vector<bool>(5, false));
    EXPECT_EQ(SlotFlags(Ui()), std::vector<bool>(5, false));
}

TEST_F(LevelTest, NumberKeyRestartsAtThatScreenChange) {
    PressKey(Key::Num3);
    RunSeconds(2.2);
    EXPECT_EQ(Bear()->Object()->Position(), Vec3(40, -3, 0));
    EXPECT_NE(TraceText().find(R"("checkpoint":"Checkpoint3")"), std::string::npos);
}

TEST_F(LevelTest, NumberKeyWithoutAScreenChangeDoesNothing) {
    // Key 5 means entry 4, as entries count from zero. The wait is as long as a restart takes, so
    // one started by mistake would show.
    PressKey(Key::Num5);
    RunSeconds(2.2);
    EXPECT_FALSE(Restarter()->restarted);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"restart")"), 0u);
    EXPECT_EQ(Count(trace, "has no screen change for entry 4"), 1u);
}

TEST_F(LevelTest, PawCentresOnTheBearsScreenPosition) {
    Bear()->Object()->SetPosition(Vec3(2.8f, 0, 0));  // a quarter of the screen right
    PataUI* paw = On<PataUI>("Paw");
    paw->GetReady();
    // The anchor counts from the middle of the screen, so (640, 360) is taken off the pixel
    // position.
    Vec2 expected = WorldToScreenMain(Vec3(2.8f, 0, 0)) - Vec2(640, 360);
    EXPECT_NEAR(paw->pawAnchor->anchoredPosition.x, expected.x, 1e-3);
    EXPECT_NEAR(paw->pawAnchor->anchoredPosition.y, expected.y, 1e-3);
    EXPECT_GT(expected.x, 100);
}

TEST_F(LevelTest, FailureAfterAScreenChangeRestartsAtThatScreen) {
    // Calls the trigger handler directly. The bear's checkpoint has to change before the glide
    // ends, or the restart half a second later would not land at x 25.
    On<ChangeScene>("ScreenChange2")->OnTriggerEnter(Contact{Bear()->Object(), nullptr});
    RunSeconds(0.5);  // the camera is still gliding
    RestartAt(*Bear()->checkpoint);
    EXPECT_EQ(Bear()->Object()->Position(), Vec3(25, -3, 0));
    EXPECT_EQ(Camera::Main()->Object()->Position(), Vec3(25, 0.5f, -10));
    EXPECT_EQ(Camera::Main()->OrthographicSize(), 5.6f);  // the scene's own zoom again
    EXPECT_FALSE(On<ChangeScene>("ScreenChange2")->pass);
    std::string trace = TraceText();
    EXPECT_NE(
        trace.find(R"("ev":"screen_change","obj":"ScreenChange2","checkpoint":"Checkpoint2")"),
        std::string::npos);
}
