/*
 * Drives the developer keys against a private copy of the content: F5 reloads the scene from its
 * file and F1 switches the overlay of colliders, rays and names. The fixture points the content
 * root at the copy, loads the level and keeps its text, which tests edit and write back before
 * pressing a key. Results are read from the engine's current scene, the tools' reload error and
 * the draw list that the overlay fills.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "app/DevTools.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "tests/game/GameFixtures.h"

namespace fs = std::filesystem;

namespace {
// The story level from a copy of the content, which the test edits as a level maker would.
class DevToolsTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / "dev-tools";
        // An interrupted run may have left its folder behind, and the copy below needs a clean
        // place.
        fs::remove_all(root);
        fs::create_directories(root);
        for (auto& entry : fs::directory_iterator(fs::path(FB_SOURCE_DIR) / "content")) {
            // Sounds are linked rather than copied, which keeps the set-up short; the edits touch
            // the scene file alone.
            if (entry.path().filename() == "sounds")
                fs::create_directory_symlink(entry.path(), root / "sounds");
            else
                fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
        }
        // The root has to change before the scene loads, or the level would come from the real
        // content.
        ContentFiles::SetRoot(root.string());
        engine.SetSceneSource(ContentSceneSource());
        engine.LoadScene("Escena1");
        Frames(engine, 2);
        original = *ContentFiles::Read((root / "scenes/Escena1.json").string());
    }
    void TearDown() override {
        ContentFiles::SetRoot(saved);
        fs::remove_all(root);
    }
    // The tools look at the input after each frame, so both the press and the release get a frame
    // of their own. Without the release, a second press of the same key would not register as new.
    void Press(Key key) {
        Frame(engine, [key](Input& in) { in.KeyPress(key); });
        tools.AfterFrame(engine);
        Frame(engine, [key](Input& in) { in.KeyRelease(key); });
        tools.AfterFrame(engine);
    }
    void WriteScene(const std::string& text) {
        // Binary mode writes the text byte for byte, without line-end conversion.
        std::ofstream(root / "scenes/Escena1.json", std::ios::binary) << text;
    }

    // Taken when the fixture is constructed, before SetUp() moves the root, so TearDown() can put
    // the earlier one back.
    std::string saved = ContentFiles::Root();
    fs::path root;
    Engine engine;
    DevTools tools;
    std::string original;
};

TEST_F(DevToolsTest, F5ReloadsTheEditedSceneWithTheCameraWhereItWas) {
    // The camera is given a place and size of the test's own, so that finding them after the
    // reload shows they were carried over.
    Camera::Main()->Object()->SetPosition({13, 2, -10});
    Camera::Main()->SetOrthographicSize(4);
    std::string edited = original;
    size_t sun = edited.find("\"name\": \"Sun\"");
    ASSERT_NE(sun, std::string::npos);
    // The new key goes in just before the object's name, with its own trailing comma, so the scene
    // stays valid JSON.
    edited.insert(sun, "\"tag\": \"Edited\",\n      ");
    WriteScene(edited);
    Scene* before = engine.CurrentScene();
    Press(Key::F5);
    EXPECT_NE(engine.CurrentScene(), before);
    EXPECT_TRUE(tools.ReloadError().empty()) << tools.ReloadError();
    EXPECT_EQ(engine.FindObject("Sun")->tag, "Edited");
    EXPECT_EQ(Camera::Main()->Object()->Position(), Vec3(13, 2, -10));
    EXPECT_EQ(Camera::Main()->OrthographicSize(), 4);
}

TEST_F(DevToolsTest, ABrokenEditKeepsTheOldSceneAndSaysWhere) {
    // Half of the file cannot parse, as its outermost brace is never closed.
    WriteScene(original.substr(0, original.size() / 2));
    Scene* before = engine.CurrentScene();
    testing::internal::CaptureStderr();
    Press(Key::F5);
    std::string log = testing::internal::GetCapturedStderr();
    // The same pointer shows that the failed load did not replace the running scene.
    EXPECT_EQ(engine.CurrentScene(), before);
    EXPECT_NE(tools.ReloadError().find("scenes/Escena1.json"), std::string::npos);
    EXPECT_NE(log.find("Escena1 was not reloaded"), std::string::npos) << log;
    DrawList list;
    tools.AddOverlay(list);
    bool shown = false;
    for (const DrawItem& item : list.Items())
        shown = shown || (item.kind == ShapeKind::Text && item.screenSpace &&
                          item.text.find("scenes/Escena1.json") != std::string::npos);
    EXPECT_TRUE(shown);
}

// Solid colliders and triggers in two colours, a name for every object.
TEST_F(DevToolsTest, F1ShowsCollidersTriggersRaysAndNames) {
    DrawList list;
    tools.AddOverlay(list);
    EXPECT_TRUE(list.Items().empty());
    Press(Key::F1);
    ASSERT_TRUE(tools.OverlayShown());
    tools.AddOverlay(list);
    // A set folds lines of equal colour into one entry, so its size is the number of distinct
    // colours.
    std::set<std::tuple<float, float, float>> lineColours;
    bool bearNamed = false;
    for (const DrawItem& item : list.Items()) {
        if (item.kind == ShapeKind::Line)
            lineColours.insert({item.color.r, item.color.g, item.color.b});
        bearNamed = bearNamed || (item.kind == ShapeKind::Text && item.text == "Bear");
    }
    EXPECT_GE(lineColours.size(), 3u);  // solid, trigger, feeler
    EXPECT_TRUE(bearNamed);
    // The key is a toggle, so the second press hides the overlay again.
    Press(Key::F1);
    EXPECT_FALSE(tools.OverlayShown());
}
}  // namespace
