/*
 * Checks the minigame's score keeping, its end and its pause. A bad item costs a life and its
 * icon, missed food costs a lizard from the row, and either count reaching zero ends the game,
 * with the final screen about two seconds later. The registered manager, the pause flag and the
 * callback lists are static and outlive a scene, so several tests watch what a new manager does to
 * them.
 */
#include "engine/canvas/UIText.h"
#include "game/ui/UI.h"
#include "tests/game/minigame/MinigameKit.h"

namespace {
// Records the pause flag as it stands during each callback, which shows which of the two came
// first.
class PauseProbe : public SceneComponent {
public:
    COMPONENT_TYPE(PauseProbe)
    std::vector<std::string> seen;
    void OnPause() { seen.push_back(MG_Manager::paused ? "pause:paused" : "pause:running"); }
    void OnUnpause() { seen.push_back(MG_Manager::paused ? "unpause:paused" : "unpause:running"); }
};
REGISTER_COMPONENT(PauseProbe, SceneComponent) {}

using ManagerTest = MinigameTest;

// An icon's index is the number of lives left: going from 3 to 2 hides icon 2, and going from 1 to
// 0 hides icon 0 and ends the game.
TEST_F(ManagerTest, BadItemsHideTheIconsFromLastToFirstAndTheThirdEndsTheGame) {
    MG_Manager* m = AddManager(3);
    Run(1);
    m->GanaComida();
    m->GanaComida();
    m->PierdeVida();
    EXPECT_FALSE(lifeIcons[2]->ActiveSelf());
    EXPECT_TRUE(lifeIcons[1]->ActiveSelf());
    m->PierdeVida();
    EXPECT_FALSE(lifeIcons[1]->ActiveSelf());
    EXPECT_TRUE(lifeIcons[0]->ActiveSelf());
    EXPECT_TRUE(m->isPlaying);
    m->PierdeVida();
    EXPECT_FALSE(lifeIcons[0]->ActiveSelf());
    EXPECT_FALSE(m->isPlaying);
    EXPECT_FALSE(m->pantallaFinal->ActiveSelf());
    RunSeconds(2.05);
    EXPECT_TRUE(m->pantallaFinal->ActiveSelf());
    EXPECT_EQ(m->comidaText->text, "FOOD COLLECTED: 2");
}

TEST_F(ManagerTest, MoreLivesThanIconsNeverIndexPastTheIcons) {
    MG_Manager* m = AddManager(3);
    m->vidas = 5;
    Run(1);
    m->PierdeVida();  // 4 lives: no icon 4
    m->PierdeVida();  // 3 lives: no icon 3
    for (SceneObject* icon : lifeIcons) EXPECT_TRUE(icon->ActiveSelf());
    m->PierdeVida();
    EXPECT_FALSE(lifeIcons[2]->ActiveSelf());
    EXPECT_TRUE(m->isPlaying);
}

TEST_F(ManagerTest, LizardBudgetComesFromTheRowAndTheLastMissEndsTheGame) {
    AddLizardRow(10);
    MG_Manager* m = AddManager();
    // Opened before the first frame, or the score line with the full 10 lizards would be missed.
    StartTrace();
    Run(1);
    ASSERT_EQ(m->lagartijas, 10);
    // Nine misses leave one lizard and the game goes on; the tenth brings the count to 0 and ends
    // it.
    for (int i = 0; i < 9; ++i) m->PierdeComida();
    EXPECT_TRUE(m->isPlaying);
    EXPECT_FALSE(rowLizards[9]->Fallen());
    m->PierdeComida();
    EXPECT_FALSE(m->isPlaying);
    for (auto& lizard : rowLizards) EXPECT_TRUE(lizard->Fallen());
    m->PierdeComida();  // below zero: ends once more, the empty row does nothing
    EXPECT_EQ(m->lagartijas, -1);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "\"ev\":\"game_over\""), 2u);
    EXPECT_EQ(Count(trace, "\"ev\":\"score\",\"food\":0,\"lives\":3,\"lizards\":10"), 1u);
    EXPECT_EQ(Count(trace, "\"lizards\":-1"), 1u);
}

// The language must match exactly: "Spanish" with a capital falls back to English, as does having
// no stored entry, which the null case stands for.
TEST_F(ManagerTest, FinalTextFollowsTheStoredLanguage) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {{nullptr, "FOOD COLLECTED: 1"},
                 {"spanish", "COMIDA REUNIDA: 1"},
                 {"english", "FOOD COLLECTED: 1"},
                 {"Spanish", "FOOD COLLECTED: 1"}};
    for (const Case& c : cases) {
        engine.NewScene("MG");
        if (c.language) Prefs::Get().SetString("language", c.language);
        MG_Manager* m = AddManager();
        Run(1);
        m->GanaComida();
        m->PierdeComida();
        m->lagartijas = 0;
        m->PierdeComida();
        RunSeconds(2.05);
        EXPECT_EQ(m->comidaText->text, c.text) << (c.language ? c.language : "(none)");
        // Preferences do not belong to the scene, so the key is removed or it would still be
        // stored after this case.
        Prefs::Get().DeleteKey("language");
    }
}

TEST_F(ManagerTest, SecondManagerWarnsOnceAndLeavesTheFirstRegistered) {
    MG_Manager* first = AddManager();
    // A manager that registers clears this flag, so finding it still set shows that the second one
    // left it alone.
    MG_Manager::paused = true;
    StartTrace();
    engine.CreateObject("Second")->AddComponent<MG_Manager>();
    Run(3);
    EXPECT_EQ(MG_Manager::instance.Get(), first);
    EXPECT_TRUE(MG_Manager::paused);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "\"ev\":\"log\""), 1u);
    EXPECT_EQ(Count(trace, "Warning: multiple Second (MG_Manager) in scene!"), 1u);
}

TEST_F(ManagerTest, ManagerOfANewSceneRegistersOverTheOldOneAndClearsThePause) {
    AddManager();
    MG_Manager::Pause();
    engine.NewScene("Again");
    Run(1);
    // The old manager went with its scene, so the reference is empty and the next manager can
    // register.
    EXPECT_FALSE(MG_Manager::instance);
    MG_Manager* fresh = AddManager();
    EXPECT_EQ(MG_Manager::instance.Get(), fresh);
    EXPECT_FALSE(MG_Manager::paused);
}

TEST_F(ManagerTest, PauseFlagIsSetBeforeTheCallbacksRun) {
    AddManager();
    auto* probe = engine.CreateObject("Probe")->AddComponent<PauseProbe>();
    MG_Manager::onPause.Add(probe, &PauseProbe::OnPause);
    MG_Manager::onUnpause.Add(probe, &PauseProbe::OnUnpause);
    StartTrace();
    MG_Manager::Pause();
    MG_Manager::Unpause();
    // The lists outlive the test, so the probe has to be taken off before it is destroyed.
    MG_Manager::onPause.Remove(probe, &PauseProbe::OnPause);
    MG_Manager::onUnpause.Remove(probe, &PauseProbe::OnUnpause);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause:paused", "unpause:running"}));
    std::string trace = TraceText();
    EXPECT_LT(trace.find("\"ev\":\"pause\",\"value\":true"),
              trace.find("\"ev\":\"pause\",\"value\":false"));
}

TEST_F(ManagerTest, InGameMenuPausesOnlyWhileALiveManagerIsRegistered) {
    SceneObject* menu = engine.CreateObject("PauseMenu");
    ASSERT_EQ(menu->AddComponent<ParamAnimator>()->controller.Load("MG_Menu"), "");
    engine.CreateObject("MenuPanel", menu);
    auto* ui = engine.CreateObject("Canvas")->AddComponent<UI>();
    ui->menu = menu;
    ui->secretHolder = menu;
    ui->ToggleMenu();
    EXPECT_FALSE(MG_Manager::paused);  // the story level runs on behind the menu
    // Closes the menu again, so that the next toggle, now with a manager registered, is an opening
    // one.
    ui->ToggleMenu();
    AddManager();
    ui->ToggleMenu();
    EXPECT_TRUE(MG_Manager::paused);
    ui->ToggleMenu();
    EXPECT_FALSE(MG_Manager::paused);
}
}  // namespace
