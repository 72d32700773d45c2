#include "tests/game/ui/MenuTestScene.h"

TEST_F(MenuTest, BonusShowsNoUntilEverySecretWasFoundAndYesFromThenOn) {
    Enter("Bonus");
    engine->RunFrame();
    EXPECT_TRUE(Find("BonusNo")->ActiveSelf());
    EXPECT_FALSE(Find("BonusYes")->ActiveSelf());

    Prefs::Get().SetInt("bonus :D", 1);
    Prefs::Get().Save();
    StartEngine();  // the key is read again from disk, as after a restart of the game
    Enter("Bonus");
    engine->RunFrame();
    EXPECT_TRUE(Find("BonusYes")->ActiveSelf());
    EXPECT_FALSE(Find("BonusNo")->ActiveSelf());
}
