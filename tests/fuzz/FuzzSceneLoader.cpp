// Feeds arbitrary bytes to the scene loader. A scene that loads must save, load again
// and save to the same text, and install and free without trouble.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneSaver.h"
// A fuzz target is built from its one file; the test probes give it a field of every
// kind, so that the seed scenes reach past "unknown component type".
#include "tests/engine/content/ContentProbes.cpp"

namespace {
std::unique_ptr<Scene> Load(const std::string& text) {
    ContentErrors errors;
    auto scene = LoadSceneText(text, "fuzz.json", errors);
    if (!scene && errors.Empty()) {
        std::fprintf(stderr, "a scene failed to load without an error\n");
        std::abort();
    }
    return scene;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine* engine = new Engine();
    auto scene = Load(std::string(reinterpret_cast<const char*>(data), size));
    if (!scene) return 0;
    std::string saved = SaveSceneText(*scene);
    auto again = Load(saved);
    if (!again || SaveSceneText(*again) != saved) {
        std::fprintf(stderr, "saving does not round trip:\n%s\n", saved.c_str());
        std::abort();
    }
    engine->Install(std::move(again));
    engine->NewScene("Empty");
    return 0;
}
