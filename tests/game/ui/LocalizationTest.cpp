/*
 * Checks how the stored language decides which string a text shows, and how the main menu's
 * buttons change it. Two views of the settings are compared: Prefs::Get() is what the running game
 * holds, while a new Prefs on the same folder reads what has reached the disk. Texts come from the
 * real scenes or are built by MakeText when a test needs strings of its own.
 */
#include "engine/canvas/UIText.h"
#include "game/ui/LangSelection.h"
#include "game/ui/TolvikLocalization.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
class Localization : public MenuTest {
protected:
    // A missing border is reported as a failure and then read as not shown, so the test goes on
    // without touching a null pointer.
    bool BorderShown(const std::string& button) {
        SceneObject* border = Find(button)->FindChild("selection border");
        EXPECT_TRUE(border);
        return border && border->ActiveSelf();
    }
    // True when every translated text of the scene shows its version for `language`.
    ::testing::AssertionResult AllTextsIn(const std::string& language) {
        auto texts = engine->FindObjectsOfType<TolvikLocalization>();
        // A scene without texts counts as a failure; otherwise the loop would pass having compared
        // nothing.
        if (texts.empty()) return ::testing::AssertionFailure() << "no texts";
        for (TolvikLocalization* t : texts) {
            const std::string& want = language == "spanish" ? t->spanish : t->english;
            const std::string& shown = t->GetComponent<UIText>()->text;
            if (shown != want)
                return ::testing::AssertionFailure() << t->Object()->name << " shows " << shown;
        }
        return ::testing::AssertionSuccess();
    }
    // A text object put together as a loaded scene would be: fields first, then creation.
    TolvikLocalization* MakeText(const std::string& spanish, const std::string& english) {
        SceneObject* o = nullptr;
        TolvikLocalization* t = nullptr;
        {
            // The text picks its string when it is created, so both strings must be set before
            // that. The guard holds creation back, and its block has to end before Activate.
            Engine::BuildGuard building;
            o = engine->CreateObject("Text");
            o->AddComponent<UIText>();
            t = o->AddComponent<TolvikLocalization>();
            t->spanish = spanish;
            t->english = english;
        }
        engine->Activate(o);
        return t;
    }
};
}  // namespace

TEST_F(Localization, FirstRunStoresSpanishAndBordersTheSpanishButton) {
    Enter("MainMenu");
    EXPECT_EQ(Prefs::Get().GetString("language"), "spanish");
    EXPECT_TRUE(BorderShown("Spanish"));
    EXPECT_FALSE(BorderShown("English"));
    EXPECT_TRUE(AllTextsIn("spanish"));
    // Stored, not saved: a later run still starts from nothing.
    EXPECT_FALSE(Prefs(PrefsFolder()).HasKey("language"));
}

// Entering Credits leaves the key unset, so storing the Spanish default is the main menu's doing
// and not that of the texts.
TEST_F(Localization, TextsShowEnglishWhenNothingIsStored) {
    Enter("Credits");
    EXPECT_FALSE(Prefs::Get().HasKey("language"));
    EXPECT_TRUE(AllTextsIn("english"));
}

TEST_F(Localization, ChoosingEnglishStoresSavesAndSwitchesEveryActiveTextAtOnce) {
    Enter("MainMenu");
    ASSERT_TRUE(AllTextsIn("spanish"));
    Click("English");
    EXPECT_TRUE(AllTextsIn("english"));
    EXPECT_TRUE(BorderShown("English"));
    EXPECT_FALSE(BorderShown("Spanish"));
    // Read from disk by a separate Prefs, which proves the choice was saved and not just stored.
    EXPECT_EQ(Prefs(PrefsFolder()).GetString("language"), "english");
}

TEST_F(Localization, TheChoiceSurvivesTheNextRun) {
    Enter("MainMenu");
    Click("English");
    // Reopens the settings from their folder, so only what the click saved can reach the second
    // menu.
    StartEngine();
    Enter("MainMenu");
    EXPECT_TRUE(BorderShown("English"));
    EXPECT_FALSE(BorderShown("Spanish"));
    EXPECT_TRUE(AllTextsIn("english"));
}

TEST_F(Localization, AnInactiveTextKeepsItsOldStringUntilItIsCreatedAgain) {
    Prefs::Get().SetString("language", "spanish");
    Enter("MainMenu");
    TolvikLocalization* hidden = MakeText("oculto", "hidden");
    // Deactivated only after creation, when it already shows "oculto"; the switch to English then
    // passes it by.
    hidden->Object()->SetActive(false);
    Click("English");
    EXPECT_EQ(hidden->GetComponent<UIText>()->text, "oculto");
}

// Toggle is called directly here, not through a click on the button. It moves the border and
// leaves the stored language and the texts alone, so border and language can disagree until the
// second Toggle.
TEST_F(Localization, ToggleOnTheChosenButtonMovesOnlyTheBorder) {
    Enter("MainMenu");
    Find("Spanish")->GetComponent<LangSelection>()->Toggle();
    EXPECT_FALSE(BorderShown("Spanish"));
    EXPECT_TRUE(BorderShown("English"));
    EXPECT_EQ(Prefs::Get().GetString("language"), "spanish");
    EXPECT_TRUE(AllTextsIn("spanish"));
    // Toggling the other button, now bordered, moves it back.
    Find("English")->GetComponent<LangSelection>()->Toggle();
    EXPECT_TRUE(BorderShown("Spanish"));
    EXPECT_EQ(Prefs::Get().GetString("language"), "spanish");
}

// No language is stored, so the English string shows. The Spanish one is converted too although it
// is not on screen, with both of its markers replaced, including the one at the end.
TEST_F(Localization, LineBreakMarkersBecomeNewlines) {
    TolvikLocalization* t = MakeText("dos<br>palabras<br>", "two<br>words");
    EXPECT_EQ(t->GetComponent<UIText>()->text, "two\nwords");
    EXPECT_EQ(t->spanish, "dos\npalabras\n");
}

// A new text is made after each change of the key, because a text reads the language at creation
// and would not notice SetString alone.
TEST_F(Localization, AnythingButSpanishReadsAsEnglish) {
    Prefs::Get().SetString("language", "klingon");
    EXPECT_EQ(MakeText("hola", "hello")->GetComponent<UIText>()->text, "hello");
    Prefs::Get().SetString("language", "spanish");
    EXPECT_EQ(MakeText("hola", "hello")->GetComponent<UIText>()->text, "hola");
}
