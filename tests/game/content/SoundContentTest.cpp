#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/SoundClip.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Engine.h"

namespace {
std::vector<std::filesystem::path> Files(const std::string& folder, const std::string& extension) {
    std::vector<std::filesystem::path> out;
    for (auto& entry : std::filesystem::directory_iterator(ContentFiles::Path(folder)))
        if (entry.path().extension() == extension) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// A scene load resolves every clip its components name; a missing or unreadable clip is an
// error naming "sounds/NAME.wav". (The demo scenes' own components live in the executable,
// so those scenes report unknown types here; their clips are still resolved.)
TEST(SoundContent, EveryClipTheScenesNameExists) {
    auto scenes = Files("scenes", ".json");
    ASSERT_FALSE(scenes.empty());
    for (auto& path : scenes) {
        Engine engine;
        ContentErrors errors;
        LoadSceneFile(path.string(), errors);
        EXPECT_EQ(errors.Text().find("sounds/"), std::string::npos) << errors.Text();
    }
}

TEST(SoundContent, NoClipReachesMinusOneDecibelFullScale) {
    const float ceiling = std::pow(10.0f, -1.0f / 20);
    auto clips = Files("sounds", ".wav");
    ASSERT_FALSE(clips.empty());
    for (auto& path : clips) {
        SCOPED_TRACE(path.filename().string());
        std::string error;
        auto clip = SoundClip::FromWav(path.stem().string(), *ContentFiles::Read(path.string()),
                                       path.string(), error);
        ASSERT_TRUE(clip) << error;
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.0f);
        EXPECT_LT(peak, ceiling);
    }
}
