#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/content/ContentFiles.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "game/minigame/LagartijaManager.h"
#include "game/minigame/LagartijaWalkCycle.h"
#include "game/minigame/MG_Manager.h"

// A bare minigame scene: a fresh engine, recorded sounds, settings in a temporary
// folder, and builders for the manager and the lizard row.
class MinigameTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.NewScene("MG");
        device = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
        prefsDir = testing::TempDir() + "/mg_prefs_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(prefsDir);
        Prefs::Open(prefsDir);
        MG_Manager::paused = false;
    }
    void TearDown() override {
        Trace::Close();
        AudioDevice::Close();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    void RunSeconds(double s) { Run(static_cast<int>(s * 60 + 0.5)); }

    void StartTrace() {
        tracePath = testing::TempDir() + "/mg_trace.jsonl";
        ASSERT_TRUE(Trace::Open(tracePath));
    }
    std::string TraceText() {
        Trace::Close();
        return *ContentFiles::Read(tracePath);
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // A lizard with the content rig and animator, a dust emitter child and the given walk points.
    LagartijaWalkCycle* AddLizard(SceneObject* parent, const std::string& name,
                                  std::vector<Vec2> points = {});
    LagartijaManager* AddLizardRow(int count) {
        SceneObject* row = engine.CreateObject("Lizards");
        auto* manager = row->AddComponent<LagartijaManager>();
        for (int i = 0; i < count; ++i)
            rowLizards.emplace_back(AddLizard(row, "MG_Lizard" + std::to_string(i)));
        return manager;
    }
    // A manager with `icons` life icons (named Life0...) and a food text.
    MG_Manager* AddManager(int icons = 3, const std::string& name = "Manager");

    Engine engine;
    RecordingAudioDevice* device = nullptr;
    std::string prefsDir;
    std::string tracePath;
    std::vector<SceneObject*> lifeIcons;
    // The row's lizards in order, held here: the row lets go of those it drops.
    std::vector<Ref<LagartijaWalkCycle>> rowLizards;
};
