/*
 * Checks the ways between the menu scenes and what each change does to the song and the restart
 * state. The table kFlow lists the steps, and Check plays each one in a new engine. The remaining
 * tests look closer at single scenes; what leaves the game, such as quitting or opening a link, is
 * read from the trace.
 */
#include "engine/animator/ParamAnimator.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/GrownUpCheck.h"
#include "game/ui/UI.h"
#include "game/ui/UISceneNavigator.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
// One step of the menus' scene flow: in `from`, press the button `button` (or, with none,
// just wait), and after `seconds` the game is in `to`.
struct FlowCase {
    const char* from;
    const char* button;
    const char* to;
    double seconds;
    // True where the step leaves the menus for the story or the minigame.
    bool musicFades;
};

const FlowCase kFlow[] = {
    {"Logo", nullptr, "MainMenu", 7.5, false},      {"MainMenu", "Play", "Comic", 0, false},
    {"MainMenu", "Minigame", "Minijuego", 0, true}, {"MainMenu", "Credits", "Credits", 0, false},
    {"MainMenu", "Bonus", "Bonus", 0, false},       {"Comic", "Continue", "Escena1", 0, true},
    {"Credits", "Donate", "Donate", 0, false},      {"Credits", "Back", "MainMenu", 0, false},
    {"Donate", "Back", "MainMenu", 0, false},       {"Bonus", "Back", "MainMenu", 0, false},
};

class SceneFlow : public MenuTest {
protected:
    void Check(const FlowCase& c) {
        SCOPED_TRACE(std::string(c.from) + " / " + (c.button ? c.button : "wait"));
        // A new engine for each row, so that no song or scene of the row before is carried over.
        StartEngine();
        Enter(c.from);
        RunSeconds(0.5);
        // Remembered before the click, to show later that the same object plays on and was not
        // replaced.
        MenuSong* song = MenuSong::instance.Get();
        if (c.button) Click(c.button);
        RunSeconds(c.seconds);
        if (SceneName() != c.to) engine->RunFrame();  // the load lands at the end of a frame
        EXPECT_EQ(SceneName(), c.to);
        // A starting scene without a song has nothing more to check.
        if (!song) return;
        // The song goes on, or fades over the first 3 s of the new scene and is gone then.
        EXPECT_TRUE(MenuSong::instance);
        EXPECT_EQ(MenuSong::instance.Get(), song);
        RunSeconds(1.5);
        // Half of the 3 s fade has passed, so about half the volume is left. The tolerance of 0.02
        // is some three and a half steps of 1/180, enough for the frame spent on loading.
        EXPECT_NEAR(song->speaker->volume, c.musicFades ? 0.5f : 1.0f, 0.02f);
        // The second half of the fade and two frames more, since the object goes a frame after its
        // volume reaches 0.
        RunSeconds(1.5 + 2.0 / 60);
        EXPECT_EQ(bool(MenuSong::instance), !c.musicFades);
    }
};
}  // namespace

TEST_F(SceneFlow, EveryButtonLeadsToItsScreen) {
    for (const FlowCase& c : kFlow) Check(c);
}

// Counted from Enter, the checks fall at 6.9, 7.1, 7.45 and 7.55 s, close on both sides of the
// fade's start at 7.0 and the change of scene at 7.5.
TEST_F(SceneFlow, LogoFadesInTheLastHalfSecondAndHandsOverAtSevenAndAHalf) {
    Enter("Logo");
    auto* anim = Find("Logo")->GetComponent<ParamAnimator>();
    ASSERT_TRUE(anim);
    RunSeconds(6.9);
    EXPECT_EQ(anim->CurrentState(), "Show");
    RunSeconds(0.2);
    EXPECT_EQ(anim->CurrentState(), "FadeOut");
    RunSeconds(0.35);
    EXPECT_EQ(SceneName(), "Logo");
    RunSeconds(0.1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(SceneFlow, ExitQuitsTheApplication) {
    Enter("MainMenu");
    Click("Exit");
    EXPECT_TRUE(Application::QuitRequested());
    // TraceText closes the trace, so it has to come after everything that should be logged.
    EXPECT_NE(TraceText().find("\"ev\":\"quit\""), std::string::npos);
}

TEST_F(SceneFlow, DonateOpensTheLinkOfTheSceneAfterTheGrownUpCheck) {
    Enter("Donate");
    Click("Donate");
    auto* check = Find("GrownUpCheck")->GetComponent<GrownUpCheck>();
    // Tens first, then units: 47 is typed as 4 and 7. The answer must stay the same between the
    // two calls.
    check->Digit(check->Answer() / 10);
    check->Digit(check->Answer() % 10);
    EXPECT_NE(TraceText().find("\"ev\":\"open_url\",\"url\":\"https://example.org/donate\""),
              std::string::npos);
}

TEST_F(SceneFlow, ReturningToTheMenuDiscardsTheRestartState) {
    Enter("Escena1");
    SceneObject* keeper = engine->CreateObject("RestartKeeper");
    keeper->AddComponent<LevelRestarter>();
    auto* ui = engine->CreateObject("Canvas")->AddComponent<UI>();
    engine->RunFrame();
    // Without this the null checks further down would also pass if the restarter had never
    // registered.
    ASSERT_EQ(LevelRestarter::Instance(), keeper->GetComponent<LevelRestarter>());
    ui->ReturnToMenu();
    engine->RunFrame();
    ASSERT_EQ(SceneName(), "MainMenu");
    // The first frame brought in the menu; the old state is checked after one more.
    engine->RunFrame();
    EXPECT_EQ(LevelRestarter::Instance(), nullptr);
    // The next story starts without the old restart state.
    Click("Play");
    engine->RunFrame();
    Click("Continue");
    engine->RunFrame();
    EXPECT_EQ(SceneName(), "Escena1");
    EXPECT_EQ(LevelRestarter::Instance(), nullptr);
}

// The button normally fades the song, and must still change the scene when there is none.
TEST_F(SceneFlow, TheMinigameStartsWithoutMusicToo) {
    Enter("MainMenu");
    engine->Destroy(Find("MenuSong"));
    engine->RunFrame();
    Click("Minigame");
    engine->RunFrame();
    EXPECT_EQ(SceneName(), "Minijuego");
}

// The two names fail at different points: the path is refused as a name, while "Nowhere" is
// accepted and fails when its file is read. Neither may leave Credits.
TEST_F(SceneFlow, GoToSceneWithABadNameLogsAndStays) {
    Enter("Credits");
    auto* nav = engine->FindObjectOfType<UISceneNavigator>();
    ASSERT_TRUE(nav);
    nav->GoToScene("../scenes/MainMenu");
    nav->GoToScene("Nowhere");
    engine->RunFrame();
    EXPECT_EQ(SceneName(), "Credits");
    std::string trace = TraceText();
    // The trace is JSON, so the quotes around the name appear in it with backslashes.
    EXPECT_NE(trace.find("\\\"../scenes/MainMenu\\\" is not a scene name"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("scenes/Nowhere.json: cannot read the file"), std::string::npos);
}
