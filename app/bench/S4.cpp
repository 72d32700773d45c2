// S4: loading a 2,000-object scene from its JSON text and installing it (creation hooks
// included), then freeing it by replacing it with an empty scene. Milliseconds.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/bench/Bench.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Engine.h"

namespace {
constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 3;
constexpr int kRepetitions = 20;

// The four registered fields are the ones the JSON sets by name; created is left out of the
// registration and changes only through the hook. The text gives mass 1.25 and friction 0.75,
// which differ from the defaults here.
class BenchCrate : public SceneComponent {
public:
    COMPONENT_TYPE(BenchCrate)
    int count = 0;
    float mass = 1;
    float friction = 0.5f;
    std::string label;
    int created = 0;
    void OnCreate() override { ++created; }
};
REGISTER_COMPONENT(BenchCrate, SceneComponent) {
    t.Field("count", &BenchCrate::count);
    t.Field("mass", &BenchCrate::mass);
    t.Field("friction", &BenchCrate::friction);
    t.Field("label", &BenchCrate::label);
}

// Object i > 0 hangs under object (i - 1) / 4: a tree four wide, about six deep.
std::string SceneText() {
    std::string text = "{\n  \"format\": 1,\n  \"name\": \"S4\",\n  \"objects\": [\n";
    // The longest piece, one component, takes under 200 characters even for object 1999. Longer
    // text would be cut off by snprintf and leave broken JSON, so check this size when adding
    // fields.
    char buf[256];
    for (int i = 0; i < kObjects; ++i) {
        std::snprintf(buf, sizeof buf,
                      "    {\n      \"id\": \"o%d\",\n      \"name\": \"Object %d\",\n", i, i);
        text += buf;
        if (i > 0) {
            // A parent's index is always lower than its child's, so parents come first in the
            // text. Object 1999 climbs through 499, 124, 30, 7 and 1 to 0.
            std::snprintf(buf, sizeof buf, "      \"parent\": \"o%d\",\n", (i - 1) / 4);
            text += buf;
        }
        // Lays the objects out in rows of 50, so object 1999 gets position (49, 39).
        std::snprintf(buf, sizeof buf,
                      "      \"position\": [%d, %d, 0],\n      \"components\": [\n", i % 50,
                      i / 50);
        text += buf;
        for (int k = 0; k < kComponentsPerObject; ++k) {
            // The count is unique over the scene: component 2 of object 7 gets 7 * 3 + 2 = 23.
            // JSON allows no trailing comma, so the last component, like the last object below,
            // goes without one.
            std::snprintf(
                buf, sizeof buf,
                "        {\n          \"type\": \"BenchCrate\",\n          \"count\": %d,\n"
                "          \"mass\": 1.25,\n          \"friction\": 0.75,\n"
                "          \"label\": \"crate %d-%d\"\n        }%s\n",
                i * kComponentsPerObject + k, i, k, k + 1 < kComponentsPerObject ? "," : "");
            text += buf;
        }
        text += i + 1 < kObjects ? "      ]\n    },\n" : "      ]\n    }\n";
    }
    return text + "  ]\n}\n";
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The text is built once, outside the timing. Each repetition times parsing and installing
// together, then the replacement by an empty scene. A failed load or a wrong object count ends the
// run with 1 before any figures are printed.
int RunS4() {
    Engine engine;
    const std::string text = SceneText();
    std::vector<double> load, release;
    for (int rep = 0; rep < kRepetitions; ++rep) {
        auto t0 = std::chrono::steady_clock::now();
        ContentErrors errors;
        auto scene = LoadSceneText(text, "S4.json", errors);
        if (!scene) {
            std::fprintf(stderr, "%s\n", errors.Text().c_str());
            return 1;
        }
        engine.Install(std::move(scene));
        auto t1 = std::chrono::steady_clock::now();
        if (engine.CurrentScene()->Objects().size() != static_cast<size_t>(kObjects)) return 1;
        engine.NewScene("Empty");
        auto t2 = std::chrono::steady_clock::now();
        load.push_back(Milliseconds(t1 - t0));
        release.push_back(Milliseconds(t2 - t1));
    }
    PrintFigures("S4-load", Summarise(load));
    PrintFigures("S4-free", Summarise(release));
    return 0;
}

BenchRegistrar g_s4(BenchScenario{
    "S4", "load and install a 2,000-object scene from JSON, then free it (ms)", RunS4});
}  // namespace
