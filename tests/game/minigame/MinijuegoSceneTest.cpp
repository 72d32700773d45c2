#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"

namespace {
TEST(MinijuegoScene, LoadsStrictlyWithTheFixedNames) {
    Engine engine;
    std::string path = ContentFiles::Path("scenes/Minijuego.json");
    ContentErrors errors;
    std::unique_ptr<Scene> scene = LoadSceneFile(path, errors);
    ASSERT_TRUE(scene) << errors.Text();
    std::vector<std::string> names = {
        "Bear",   "Floor",          "Spawner",  "Life0",         "Life1",
        "Life2",  "FinalScreen",    "FoodText", "RestartButton", "MenuButton",
        "Resume", "MainMenuButton", "Quit"};
    for (int i = 0; i < 10; ++i) names.push_back("MG_Lizard" + std::to_string(i));
    for (const std::string& name : names) {
        bool found = false;
        for (auto& o : scene->Objects()) found = found || o->name == name;
        EXPECT_TRUE(found) << name;
    }
}
}  // namespace
