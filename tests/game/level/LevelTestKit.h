#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Speaker.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "game/bear/BearControl.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/EventDrivenAudio.h"
#include "game/ui/UI.h"

// The small level of tests/fixtures/scenes/RestartLevel.json, loaded through the content
// loader so that restarts reload it for real: a decoy bear, three screen changes, the
// teleporter, the canvas with the menu, the five secret slots and the paw. The effects
// player plays on a speaker of its own, so that sounds show in the trace.
class LevelTest : public ::testing::Test {
protected:
    // The scene a derived fixture loads instead.
    std::string level = "RestartLevel";

    void SetUp() override {
        ContentFiles::SetRoot(std::string(FB_SOURCE_DIR) + "/tests/fixtures");
        // One file per test: ctest runs tests in parallel processes.
        _tracePath = testing::TempDir() + "/level_trace_" +
                     testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
        Trace::Open(_tracePath);
        engine.SetSceneSource(ContentSceneSource());
        SceneObject* audio = engine.CreateObject("Audio");
        audio->AddComponent<EventDrivenAudio>()->speaker = audio->AddComponent<Speaker>();
        ASSERT_TRUE(engine.LoadScene(level));
        engine.RunFrame();
        ASSERT_EQ(engine.CurrentScene()->Name(), level) << engine.LoadError();
        engine.RunFrame();  // the level's components start
    }
    void TearDown() override {
        Trace::Close();
        ContentFiles::SetRoot(_savedRoot);
    }

    void RunSeconds(double seconds) {
        int frames = static_cast<int>(seconds / engine.frameTime + 0.5);
        for (int i = 0; i < frames; ++i) RunFrame();
    }
    void RunFrame() {
        engine.GetInput().BeginFrame();
        engine.RunFrame();
    }
    void PressKey(Key key) {
        engine.GetInput().BeginFrame();
        engine.GetInput().KeyPress(key);
        engine.RunFrame();
        engine.GetInput().KeyRelease(key);
    }
    // Closes the trace and returns what it holds.
    std::string TraceText() {
        Trace::Close();
        return ContentFiles::Read(_tracePath).value_or("");
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    LevelRestarter* Restarter() { return LevelRestarter::Instance(); }
    BearControl* Bear() { return engine.FindObjectOfType<BearControl>(); }
    UI* Ui() { return engine.FindObjectOfType<UI>(); }
    template <class T>
    T* On(const std::string& objectName) {
        SceneObject* obj = engine.FindObject(objectName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Asks for a restart and runs until the reloaded level is in place.
    void RestartAt(const CheckpointOwner& checkpoint) {
        Restarter()->Restart(checkpoint);
        RunSeconds(2.2);
    }

    Engine engine;

private:
    std::string _savedRoot = ContentFiles::Root();
    std::string _tracePath;
};
