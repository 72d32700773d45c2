#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/reflect/FieldWalk.h"
#include "game/ui/EventDrivenAudio.h"

namespace {
// The names of the clip fields that `audio` leaves empty (a clip list counts as empty
// when it holds no clip or an unnamed one).
std::vector<std::string> EmptyClips(EventDrivenAudio* audio) {
    std::vector<std::string> empty;
    ForEachField(Registry::Get().Find("EventDrivenAudio"), [&](const FieldInfo& f) {
        void* at = f.address(audio);
        if (f.kind == FieldKind::Asset) {
            if (f.assetName(at).empty()) empty.push_back(f.name);
        } else if (f.kind == FieldKind::Array && f.element->kind == FieldKind::Asset) {
            bool set = f.size(at) > 0;
            for (size_t i = 0; i < f.size(at); ++i)
                set = set && !f.element->assetName(f.at(at, i)).empty();
            if (!set) empty.push_back(f.name);
        }
    });
    return empty;
}
}  // namespace

// The effects player of whichever scene loads first is kept for the whole run, so every
// scene's copy must be able to play every effect of every other scene.
TEST(EffectsPlayerContent, EveryScenesEffectsPlayerSetsEveryClip) {
    Engine engine;
    int players = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFiles::Path("scenes"))) {
        if (entry.path().extension() != ".json") continue;
        std::string path = entry.path().string();
        ContentErrors errors;
        auto scene = LoadSceneFile(path, errors);
        ASSERT_TRUE(scene) << errors.Text();
        for (const auto& object : scene->Objects())
            for (EventDrivenAudio* audio : object->GetComponents<EventDrivenAudio>()) {
                ++players;
                for (const std::string& field : EmptyClips(audio))
                    ADD_FAILURE() << path << ": " << object->name << ": " << field << " is not set";
            }
    }
    EXPECT_GT(players, 0);
}
