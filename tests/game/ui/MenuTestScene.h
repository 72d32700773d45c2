#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/canvas/UIButton.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Links.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "game/ui/MenuSong.h"

// Runs the real menu scenes headless, with a fresh settings folder, a recording sound
// device and a trace file. The story level and the minigame are stand-in empty scenes.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("fb_menus_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::Reset();
        audio = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
        Trace::Open((dir / "trace.jsonl").string());
        StartEngine();
    }
    void TearDown() override {
        engine.reset();
        Trace::Close();
        AudioDevice::Install<AudioDevice>(nullptr);
        Application::Reset();
        std::filesystem::remove_all(dir);
    }

    std::string PrefsFolder() const { return (dir / "prefs").string(); }

    // A new engine, as a new run of the game sees it (the settings are read again from disk).
    void StartEngine() {
        engine.reset();
        Prefs::Open(PrefsFolder());
        MenuSong::instance = nullptr;
        engine = std::make_unique<Engine>();
        engine->SetSceneSource([](const std::string& name, std::string& error) {
            if (name == "Escena1" || name == "Minijuego") return std::make_unique<Scene>(name);
            return ContentSceneSource()(name, error);
        });
        engine->NewScene("Boot");
    }

    // Loads a scene and runs the frame that installs it.
    void Enter(const std::string& name) {
        ASSERT_TRUE(engine->LoadScene(name));
        engine->RunFrame();
        ASSERT_EQ(SceneName(), name) << engine->LoadError();
    }
    void RunSeconds(double seconds) {
        for (long n = std::lround(seconds / engine->frameTime); n > 0; --n) engine->RunFrame();
    }
    std::string SceneName() const { return engine->CurrentScene()->Name(); }

    // The first live object of that name, active or not.
    SceneObject* Find(const std::string& name) const {
        SceneObject* obj = nullptr;
        engine->ForEachLiveObject([&](SceneObject* o) {
            if (o->name == name && !o->PendingDestroy()) obj = o;
            return obj == nullptr;
        });
        EXPECT_TRUE(obj) << "no object " << name;
        return obj;
    }
    void Click(const std::string& button) {
        SceneObject* obj = Find(button);
        ASSERT_TRUE(obj && obj->GetComponent<UIButton>()) << button;
        obj->GetComponent<UIButton>()->Click();
    }

    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // The whole trace; closes it.
    std::string TraceText() {
        Trace::Close();
        std::ifstream in(dir / "trace.jsonl");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    RecordingAudioDevice* audio = nullptr;
};
