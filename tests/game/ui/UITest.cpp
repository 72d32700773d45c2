/*
 * Drives the level's UI through its public calls and checks each result at once or after a stretch
 * of simulated time. A slide is judged by the animator's "MenuIn" flag, which is the state asked
 * for and not the position on screen. What leaves no flag to read, such as a scene load or a bad
 * slot, is looked for in the engine's trace text. Application state is reached through static
 * calls, so the tests that change it end with a reset.
 */
#include "engine/animator/ParamAnimator.h"
#include "engine/platform/Links.h"
#include "game/ui/LagartijaUI.h"
#include "game/ui/UIGuard.h"
#include "tests/game/level/LevelTestKit.h"

namespace {
class UITest : public LevelTest {
protected:
    // Needs an object that carries a ParamAnimator, as the component is used without a null check.
    bool MenuIn(const Ref<SceneObject>& obj) {
        return obj->GetComponent<ParamAnimator>()->GetBool("MenuIn");
    }
};
}  // namespace

TEST_F(UITest, ToggleMenuSlidesTheMenuAndThePanelTogether) {
    UI* ui = Ui();
    ui->ToggleMenu();
    EXPECT_TRUE(ui->menuisShowing);
    EXPECT_TRUE(MenuIn(ui->menu));
    EXPECT_TRUE(MenuIn(ui->secretHolder));
    ui->ToggleMenu();
    EXPECT_FALSE(ui->menuisShowing);
    EXPECT_FALSE(MenuIn(ui->menu));
    EXPECT_FALSE(MenuIn(ui->secretHolder));
}

// The two waits bracket the panel's exit: still in at 3.9 s, out by 4.1 s. The button comes back
// later than that, between 4.1 s and 4.7 s, so the two changes are checked apart.
TEST_F(UITest, ShowSecretHolderHidesTheMenuButtonForItsTime) {
    UI* ui = Ui();
    ui->ShowSecretHolder();
    EXPECT_FALSE(ui->menuButton->ActiveSelf());
    EXPECT_TRUE(MenuIn(ui->secretHolder));
    RunSeconds(3.9);
    EXPECT_TRUE(MenuIn(ui->secretHolder));
    RunSeconds(0.2);
    EXPECT_FALSE(MenuIn(ui->secretHolder));
    EXPECT_FALSE(ui->menuButton->ActiveSelf());
    RunSeconds(0.6);
    EXPECT_TRUE(ui->menuButton->ActiveSelf());
}

// With the menu already open the panel leaves between 0.9 s and 1.1 s, far sooner than the roughly
// 4 s of ShowSecretHolder, and the menu itself must stay.
TEST_F(UITest, SecretFoundWithTheMenuOpenSlidesThePanelOutOnTime) {
    UI* ui = Ui();
    ui->ToggleMenu();
    ui->AddLagartija(3);
    EXPECT_TRUE(ui->lagartijas[3]->acquired);
    EXPECT_TRUE(On<ParamAnimator>("Slot3")->GetBool("acquired"));
    RunSeconds(0.9);
    EXPECT_TRUE(MenuIn(ui->secretHolder));
    RunSeconds(0.2);
    EXPECT_FALSE(MenuIn(ui->secretHolder));
    EXPECT_TRUE(ui->menuisShowing);
    EXPECT_TRUE(MenuIn(ui->menu));
}

TEST_F(UITest, FlagsBeyondThePanelsSlotsAreReportedNotRead) {
    Restarter()->acquired = {true, false, false, false, false, false, true};
    ASSERT_TRUE(engine.LoadScene("RestartLevel"));
    RunFrame();
    RunFrame();
    EXPECT_TRUE(Ui()->lagartijas[0]->acquired);
    EXPECT_FALSE(Ui()->lagartijas[4]->acquired);
    // Two frames have run, so a count of one also shows that the report isn't repeated every
    // frame.
    EXPECT_EQ(Count(TraceText(), "UI has no lagartijas slot 6"), 1u);
}

// Back from minimising the window or hiding the page, the player finds the pause menu
// open (once, not closed again by a second return), unless its button is away too.
TEST_F(UITest, ComingBackOpensThePauseMenuWhereItsButtonIsShown) {
    UI* ui = Ui();
    RunFrame();
    Application::SetAway(true);
    EXPECT_FALSE(ui->menuisShowing);  // nothing runs while away: the menu opens on return
    for (int i = 0; i < 2; ++i) {
        Application::SetAway(false);
        EXPECT_TRUE(ui->menuisShowing);
        EXPECT_TRUE(MenuIn(ui->menu));
        Application::SetAway(true);
    }
    Application::SetAway(false);
    // The menu is still open from the returns above, so this toggle closes it; only then can the
    // last return show that a hidden button keeps it closed.
    ui->ToggleMenu();
    ui->menuButton->SetActive(false);
    Application::SetAway(true);
    Application::SetAway(false);
    EXPECT_FALSE(ui->menuisShowing);
    // Two returns in the loop and two after it make four.
    EXPECT_EQ(Count(TraceText(), R"("ev":"away","value":false)"), 4u);
    Application::Reset();
}

TEST_F(UITest, ButtonsRestartReturnAndQuit) {
    Ui()->RestartGame();
    Ui()->HideMenuPaw();
    Ui()->ReturnToMenu();
    Ui()->ExitGame();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Reset();
    std::string trace = TraceText();
    EXPECT_NE(trace.find(R"("ev":"restart","checkpoint":"Checkpoint0")"), std::string::npos);
    EXPECT_NE(trace.find(R"("obj":"MenuButton","name":"off","value":true)"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"load","name":"MainMenu","mode":"now")"), std::string::npos);
}

TEST(UIGuard, SwitchesTheCanvasOnAtCreation) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->SetActive(false);
    SceneObject* guardObj = engine.CreateObject("Guard");
    // The guard stays inactive until its ui field is set, so that its activation finds the canvas
    // to switch on.
    guardObj->SetActive(false);
    guardObj->AddComponent<UIGuard>()->ui = canvas;
    guardObj->SetActive(true);
    EXPECT_TRUE(canvas->ActiveSelf());
}
