/*
 * Loads the minigame's real scene file and checks what the game relies on: the object names, and a
 * bear that stays quiet while the scene runs.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "tests/game/GameFixtures.h"

namespace {
TEST(MinijuegoScene, LoadsStrictlyWithTheFixedNames) {
    Engine engine;
    std::string path = ContentFiles::Path("scenes/Minijuego.json");
    ContentErrors errors;
    std::unique_ptr<Scene> scene = LoadSceneFile(path, errors);
    // A null scene ends the test here and prints the loader's errors, since everything below
    // dereferences it.
    ASSERT_TRUE(scene) << errors.Text();
    std::vector<std::string> names = {
        "Bear",   "Floor",          "Spawner",  "Life0",         "Life1",
        "Life2",  "FinalScreen",    "FoodText", "RestartButton", "MenuButton",
        "Resume", "MainMenuButton", "Quit"};
    // Adds MG_Lizard0 to MG_Lizard9, which makes 23 names in all.
    for (int i = 0; i < 10; ++i) names.push_back("MG_Lizard" + std::to_string(i));
    for (const std::string& name : names) {
        // A missing name is reported without stopping, so one run lists all of them.
        bool found = false;
        for (auto& o : scene->Objects()) found = found || o->name == name;
        EXPECT_TRUE(found) << name;
    }
}

// The "random cry" belongs to the story bear's idle; the minigame bear sits quietly, so
// that its final screen is calm.
TEST(MinijuegoScene, TheSeatedBearDoesNotCry) {
    Engine engine;
    ContentErrors errors;
    std::unique_ptr<Scene> scene =
        LoadSceneFile(ContentFiles::Path("scenes/Minijuego.json"), errors);
    ASSERT_TRUE(scene) << errors.Text();
    engine.Install(std::move(scene));
    // 600 frames are ten seconds at 60 frames a second.
    std::vector<std::string> events = TracedEvents("rig_event", [&] { Frames(engine, 60 * 10); });
    for (const std::string& line : events)
        EXPECT_EQ(line.find("random cry"), std::string::npos) << line;
}
}  // namespace
