#include <filesystem>

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/secrets/Lagartija.h"
#include "game/secrets/LagartijaWalkTowards.h"
#include "game/ui/LagartijaUI.h"
#include "tests/game/GameFixtures.h"
#include "tests/game/level/LevelTestKit.h"

namespace {
// tests/fixtures/scenes/SecretsLevel.json: the restart level's bear, panel and paw, with
// the four hiding lizards (each with a path one unit up, then three right) Lizard1 to Lizard4 (1
// with eyes and a hiding place, 3 invisible until touched) and Lizard0 under the boulder. A find
// sounds "found", the last "all".
class SecretLizardsTest : public LevelTest {
protected:
    SecretLizardsTest() { level = "SecretsLevel"; }
    void SetUp() override {
        _prefs = testing::TempDir() + "/secrets_prefs_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(_prefs);
        Prefs::Open(_prefs);
        LevelTest::SetUp();
        // Taps find their object through the main camera, as in the game.
        PhysicsWorld::Get().screenToWorld = [](Vec2 screen) {
            return ScreenToWorldMain(screen).XY();
        };
        RunSeconds(2);  // past the panel's quiet start
    }

    // A finger's tap on the lizard, where it is now.
    void Touch(int slot) {
        SceneObject* lizard = engine.FindObject("Lizard" + std::to_string(slot));
        ASSERT_TRUE(lizard);
        Frame(engine, [&](Input& in) { in.PointerPress(ScreenOf(lizard->Position().XY())); });
        Frame(engine, [](Input& in) { in.PointerRelease(); });
    }
    std::vector<bool> Slots() {
        std::vector<bool> flags;
        for (auto& slot : Ui()->lagartijas) flags.push_back(slot->acquired);
        return flags;
    }
    std::vector<bool> Present() {
        std::vector<bool> here;
        for (int i = 0; i < 5; ++i)
            here.push_back(engine.FindObject("Lizard" + std::to_string(i)) != nullptr);
        return here;
    }

private:
    std::string _prefs;
};
}  // namespace

TEST_F(SecretLizardsTest, FindMarksTheSlotShowsThePanelAndSurvivesARestart) {
    Touch(1);
    EXPECT_EQ(Slots(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(On<ParamAnimator>("SecretsPanel")->GetBool("MenuIn"));
    EXPECT_FALSE(engine.FindObject("Lizard1 eyes"));
    RunSeconds(1);
    EXPECT_FALSE(On<ParamAnimator>("SecretsPanel")->GetBool("MenuIn"));

    RestartAt(*Bear()->checkpoint);
    RunFrame();
    EXPECT_EQ(Slots(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(Present(), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_FALSE(engine.FindObject("Lizard1 eyes"));
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"lizard")"), 1u);
    // The panel marking the slot again in the reloaded scene is silent.
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"found")"), 1u);
}

TEST_F(SecretLizardsTest, LizardTouchedTwiceCountsOnce) {
    Touch(2);
    RunSeconds(0.2);
    Touch(2);
    Touch(0);
    Touch(0);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"lizard")"), 2u);
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"found")"), 2u);
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Slot2","name":"acquired")"), 1u);
}

TEST_F(SecretLizardsTest, BoulderLizardUsesSlotZeroAndIsGoneAfterARestart) {
    Touch(0);
    EXPECT_EQ(Slots(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(On<Collider2D>("Lizard0")->Enabled());
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Boulder","name":"move")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Lizard0","name":"Run")"), 1u);
    RestartAt(*Bear()->checkpoint);
    EXPECT_EQ(Present(), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(SecretLizardsTest, LastFindUnlocksTheBonusForGoodAndSoundsOnce) {
    for (int slot : {3, 1, 4}) Touch(slot);
    RestartAt(*Bear()->checkpoint);  // finds on both sides of a restart add up
    RunSeconds(2);
    Touch(0);
    EXPECT_FALSE(Prefs::Get().HasKey("bonus :D"));
    Touch(2);
    EXPECT_EQ(Prefs::Get().GetInt("bonus :D"), 1);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"found")"), 4u);
    EXPECT_EQ(Count(trace, R"("ev":"sound","clip":"all")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"prefs_save")"), 1u);
    // Stored on disk: a new run of the game reads it.
    Prefs reread(Prefs::Get().FilePath().substr(0, Prefs::Get().FilePath().rfind('/')));
    EXPECT_TRUE(reread.HasKey("bonus :D"));
}

TEST_F(SecretLizardsTest, BackAtTheMainMenuEveryLizardHidesAgain) {
    Touch(0);
    Touch(1);
    RestartAt(*Bear()->checkpoint);
    Restarter()->MainMenuReturn();
    RunFrame();
    ASSERT_TRUE(engine.LoadScene("SecretsLevel"));
    RunSeconds(0.1);
    EXPECT_EQ(Present(), std::vector<bool>(5, true));
    EXPECT_TRUE(engine.FindObject("Lizard1 eyes"));
    EXPECT_EQ(Slots(), std::vector<bool>(5, false));
}

TEST_F(SecretLizardsTest, FoundLizardRunsItsPathWithPausesThenFadesAndGoes) {
    Ref<LagartijaWalkTowards> lizard = On<LagartijaWalkTowards>("Lizard2");
    ParamAnimator* animator = On<ParamAnimator>("Lizard2");
    Touch(2);
    EXPECT_TRUE(lizard->isWalking);  // a visible lizard moves at once
    EXPECT_EQ(animator->GetFloat("speed"), 1);
    RunSeconds(0.5);  // 3 units a second: point A, one unit up, is behind it; B is 3 on
    EXPECT_EQ(lizard->current, 1);
    RunSeconds(0.6);  // the first walk lasts 1 s, then a pause of 0.5 s
    EXPECT_FALSE(lizard->isWalking);
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    Vec3 paused = lizard->Object()->Position();
    RunSeconds(0.3);
    EXPECT_EQ(lizard->Object()->Position(), paused);
    RunSeconds(0.5);  // walking again, it reaches point B
    EXPECT_EQ(lizard->current, 2);
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_NEAR(lizard->Object()->Position().x, 3, 0.01);
    RunSeconds(1.5);
    EXPECT_TRUE(lizard);
    RunSeconds(0.6);
    EXPECT_FALSE(lizard);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Lizard2","name":"fade out")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Hideout1")"), 0u);
}

TEST_F(SecretLizardsTest, InvisibleLizardFadesInAndMovesHalfASecondLater) {
    Ref<LagartijaWalkTowards> lizard = On<LagartijaWalkTowards>("Lizard3");
    Touch(3);
    RunSeconds(0.4);
    EXPECT_FALSE(lizard->isWalking);
    EXPECT_EQ(lizard->Object()->Position(), Vec3(3, 2, 0));
    RunSeconds(0.2);
    EXPECT_TRUE(lizard->isWalking);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Lizard3","name":"fade in")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Lizard3","name":"force visibility on")"), 0u);
}

TEST_F(SecretLizardsTest, HiddenPlacesAnswerTheFindAndNothingAnswersDuringAScene) {
    FranjasInteractionGuard::bear = Bear();  // as the level's guard does
    Bear()->inCinematic = true;
    Touch(1);
    Touch(0);
    EXPECT_EQ(Slots(), std::vector<bool>(5, false));
    Bear()->inCinematic = false;
    Touch(1);
    std::string trace = TraceText();
    EXPECT_EQ(Count(trace, R"("ev":"param","obj":"Hideout1","name":"wiggle")"), 1u);
    EXPECT_EQ(Count(trace, R"("ev":"destroy","obj":"Lizard1 eyes")"), 1u);
}

TEST_F(SecretLizardsTest, SlotOutsideThePanelIsAContentError) {
    LagartijaWalkTowards* lizard = On<LagartijaWalkTowards>("Lizard2");
    const TypeInfo* type = Registry::InfoOf<LagartijaWalkTowards>();
    for (int index : {-1, 0, 4, 5}) {
        lizard->index = index;
        std::vector<std::string> errors;
        type->check(*lizard, [&](const std::string& key, const std::string& message) {
            errors.push_back(key + ": " + message);
        });
        if (index == 0 || index == 4)
            EXPECT_TRUE(errors.empty()) << index;
        else
            EXPECT_EQ(errors, std::vector<std::string>{"index: slot " + std::to_string(index) +
                                                       " is not one of the panel's 5 (0 to 4)"});
    }
}
