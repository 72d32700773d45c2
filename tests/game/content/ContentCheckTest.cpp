#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ContentCheck.h"
#include "engine/content/ContentFiles.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// One fault planted in a copy of the real content. The place is found by object id and
// component type, so that the table keeps working as the content grows around it.
struct Fault {
    const char* what;
    const char* file;       // below content/
    const char* object;     // an object's id in that file ("" for a whole-file place)
    const char* component;  // its component's type ("" for the object itself)
    const char* key;        // JSON pointer below that place
    const char* value;      // the JSON written there; nullptr takes the key out
    const char* message;    // what the error says (a part of it)
    // Where the error points, when not at the planted value: file, then the place as above.
    const char* errorFile = nullptr;
    const char* errorObject = nullptr;
    const char* errorComponent = nullptr;
    const char* errorKey = nullptr;
    // A broken asset is also reported by each scene that names it.
    size_t count = 1;
};

// Names the fault in test output rather than dumping its bytes.
void PrintTo(const Fault& f, std::ostream* out) {
    *out << f.what;
}

Json Read(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// The JSON pointer of an object (or of its component of the given type) in a document.
std::string PlaceOf(const Json& doc, const std::string& object, const std::string& component) {
    if (object.empty()) return "";
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]["id"] != object) continue;
        std::string at = "/objects/" + std::to_string(i);
        if (component.empty()) return at;
        const Json& comps = objects[i]["components"];
        for (size_t j = 0; j < comps.size(); ++j)
            if (comps[j]["type"] == component) return at + "/components/" + std::to_string(j);
    }
    ADD_FAILURE() << "no " << object << " " << component << " to plant a fault in";
    return "/nowhere";
}

// A fresh copy of the content folder per fault: assets are cached by path, so no fault
// hides behind a copy that an earlier case loaded. The sounds are shared, not copied.
class ContentCheck : public testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        static int serial = 0;
        root = fs::path(testing::TempDir()) / ("content-check-" + std::to_string(++serial));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::path real = fs::path(FB_SOURCE_DIR) / "content";
        for (auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() == "sounds")
                fs::create_directory_symlink(entry.path(), root / "sounds");
            else
                fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
        }
        ContentFiles::SetRoot(root.string());
    }
    void TearDown() override {
        ContentFiles::SetRoot(saved);
        fs::remove_all(root);
    }
    std::string saved = ContentFiles::Root();
    fs::path root;
};

TEST_P(ContentCheck, RefusesThePlantedFaultWithItsPlace) {
    const Fault& f = GetParam();
    fs::path path = root / f.file;
    std::string expectedPointer;
    if (std::string(f.key) == "<text>") {
        std::ofstream(path) << f.value;
    } else {
        Json doc = Read(path);
        std::string place = PlaceOf(doc, f.object, f.component) + f.key;
        Json::json_pointer pointer(place);
        if (f.value)
            doc[pointer] = Json::parse(f.value);
        else
            doc[pointer.parent_pointer()].erase(pointer.back());
        std::ofstream(path) << doc.dump(2);
        expectedPointer = place;
    }
    std::string errorFile = f.errorFile ? f.errorFile : f.file;
    if (f.errorKey) {
        Json doc = Read(root / errorFile);
        expectedPointer = PlaceOf(doc, f.errorObject, f.errorComponent) + f.errorKey;
    }

    ContentErrors errors;
    CheckContent(errors);
    ASSERT_EQ(errors.Count(), f.count) << errors.Text();
    const ContentError& e = errors.List().back();
    EXPECT_EQ(e.file, (root / errorFile).string());
    EXPECT_EQ(e.pointer, expectedPointer);
    EXPECT_NE(e.message.find(f.message), std::string::npos) << e.Text();
}

const Fault kFaults[] = {
    {"syntax", "scenes/Credits.json", "", "", "<text>", "{\"format\": 1,", "line 1"},
    {"unknown type", "prefabs/RestartKeeper.json", "RestartKeeper", "LevelRestarter", "/type",
     "\"LevelRestorer\"", "unknown component type \"LevelRestorer\""},
    {"unknown field", "prefabs/EffectsPlayer.json", "EffectsPlayer", "EventDrivenAudio", "/fotstep",
     "\"footstep\"", "unknown field \"fotstep\" of EventDrivenAudio"},
    {"value of the wrong kind", "prefabs/ScreenChange.json", "ScreenChange", "BoxCollider2D",
     "/isTrigger", "1", "expected true or false, got 1"},
    {"word of no enumeration", "scenes/Escena1.json", "sun", "ShapeRenderer", "/shape",
     "\"circle\"", "\"circle\" is not one of rect, ellipse, roundedRect, polygon"},
    {"reference to no object", "scenes/Escena1.json", "bear", "BearControl", "/decoyBear",
     "\"nobody\"", "no object with id \"nobody\""},
    {"required field left out", "prefabs/GameCanvas.json", "touch-paws", "TouchIndicatorSpawner",
     "/paw", nullptr, "\"paw\" must be set"},
    {"button method", "scenes/MainMenu.json", "play", "UIButton", "/onClick/0/method", "\"Jugar\"",
     "MainMenu has no method \"Jugar\""},
    {"button argument kind", "scenes/MainMenu.json", "spanish", "UIButton", "/onClick/0/argKind",
     "\"float\"", "LangSelection.Select takes a bool, not float"},
    {"button component", "scenes/MainMenu.json", "play", "UIButton", "/onClick/0/component",
     "\"Credits\"", "has no Credits"},
    {"animator parameter a component sets", "scenes/Escena1.json", "franjas",
     "FranjasInteractionGuard", "/anim", "\"canvas/menu-button\"",
     "has no parameter \"FranjasIn\""},
    {"animation event method", "animators/PawPrint.json", "", "", "/clips/0/events/0/method",
     "\"Explode\"", "method \"Explode\"", "prefabs/GameCanvas.json", "paw-print", "ParamAnimator",
     "/controller"},
    {"animator track", "animators/PawPrint.json", "", "", "/clips/0/tracks/0/property",
     "\"UIImage.colour.a\"", "colour", "prefabs/GameCanvas.json", "paw-print", "ParamAnimator",
     "/controller"},
    {"sibling a component needs", "scenes/MainMenu.json", "spanish_border", "", "/name",
     "\"border\"", "no child named \"selection border\"", nullptr, "spanish", "LangSelection", ""},
    {"collider shape", "prefabs/ScreenChange.json", "ScreenChange", "BoxCollider2D", "/size",
     "[0, 8]", "the points enclose no area"},
    {"rig file", "scenes/Escena1.json", "bear", "RigAnimation", "/rig", "\"Beer\"",
     "rigs/Beer.json"},
    {"sound file", "prefabs/EffectsPlayer.json", "EffectsPlayer", "EventDrivenAudio", "/hiss",
     "\"hisss\"", "hisss"},
    {"prefab file", "scenes/Escena1.json", "effects", "", "/prefab", "\"EffectPlayer\"",
     "no prefab \"EffectPlayer\""},
    {"override of no object", "prefabs/Escena1_Screen1.json", "change1", "", "/overrides/Chekpoint",
     "{\"name\": \"x\"}", "prefab \"ScreenChange\" has no object with id \"Chekpoint\""},
    {"broken rig", "rigs/Spider.json", "", "", "/bones/0/name", "7", "expected a string", nullptr,
     nullptr, nullptr, nullptr, 5},
    {"broken controller", "animators/Fade.json", "", "", "/states/0/clip", "\"nope\"", "nope"},
};

INSTANTIATE_TEST_SUITE_P(Table, ContentCheck, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ContentCheckClean, TheRealContentHasNoError) {
    ContentErrors errors;
    CheckContent(errors);
    EXPECT_TRUE(errors.Empty()) << errors.Text();
}
}  // namespace
