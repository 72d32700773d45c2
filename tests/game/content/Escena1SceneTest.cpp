#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneSaver.h"

namespace {
std::string ScenePath() {
    return ContentFiles::Path("scenes/Escena1.json");
}
}  // namespace

// The generator writes the file as the saver would, so an edit in the engine's editor
// path (load, change, save) shows only what changed.
TEST(Escena1Scene, LoadsStrictlyAndSavesToTheSameBytes) {
    Engine engine;
    auto text = ContentFiles::Read(ScenePath());
    ASSERT_TRUE(text);
    ContentErrors errors;
    auto scene = LoadSceneText(*text, ScenePath(), errors);
    ASSERT_TRUE(scene) << errors.Text();
    EXPECT_EQ(SaveSceneText(*scene), *text);
}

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
