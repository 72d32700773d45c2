#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"

namespace {
std::string ScenePath() {
    return ContentFiles::Path("scenes/Escena1.json");
}
}  // namespace

TEST(Escena1Scene, HoldsTheObjectsThatScriptsName) {
    Engine engine;
    ContentErrors errors;
    auto scene = LoadSceneFile(ScenePath(), errors);
    ASSERT_TRUE(scene) << errors.Text();
    engine.Install(std::move(scene));
    for (const char* name :
         {"Bear", "DecoyBear", "Fruit", "FruitButton", "MenuButton", "Resume", "Restart",
          "MainMenuButton", "Quit", "SecretsPanel", "Paw", "Franjas", "MainCamera", "ScreenChange1",
          "ScreenChange2", "Checkpoint1", "Checkpoint2"})
        EXPECT_NE(engine.FindObject(name), nullptr) << name;
}
