/*
 * Checks that broken controller JSON is refused with an exact message, that the controllers in the
 * animators folder load, and that two of them move their objects as expected. The broken texts
 * come from one table and run through a single parameterised test. The last two tests build the
 * child objects by hand, attach a ParamAnimator through AnimatorFor and drive it with
 * AdvanceAnimation, so no frame loop is involved.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animator/AnimatorController.h"
#include "engine/content/ContentFiles.h"

namespace {
// Holds bare pointers, so the strings behind them must outlive the test run; they point into the
// static kCases.
struct BadCase {
    const char* json;
    const char* error;
};

// Each case breaks one thing of an otherwise good controller.
std::string Controller(const std::string& transitions, const std::string& clipExtra = "",
                       const std::string& stateExtra = "") {
    // Both extras are pasted just before a closing brace, so a non-empty one must begin with a
    // comma; transitions is the inside of an array and needs none. Parameter t is a trigger and b
    // a bool, which lets a case provoke a wrong-kind error by naming b.
    return R"({"format": 1, "parameters": [{"name": "t", "kind": "trigger"}, {"name": "b", "kind": "bool"}],
      "clips": [{"name": "c", "length": 1)" +
           clipExtra + R"(}],
      "states": [{"name": "S", "clip": "c")" +
           stateExtra + R"(}], "defaultState": "S",
      "transitions": [)" +
           transitions + "]}";
}

class BadController : public ::testing::TestWithParam<BadCase> {};
}  // namespace

// The message is compared whole, so a change of wording in the parser has to be repeated in the
// table.
TEST_P(BadController, ErrorNamesFilePointerAndField) {
    std::string error;
    auto c = AnimatorController::Parse(GetParam().json, "animators/bad.json", error);
    EXPECT_FALSE(c);
    EXPECT_EQ(error, GetParam().error);
}

// Each pair is the JSON text and the message expected for it. A key time of 2 is out of range
// because Controller gives its clip length 1. The pairs are std::string because Controller builds
// its text at run time, and static so that the pointers taken from them stay valid.
static const std::string kCases[][2] = {
    {"{", "animators/bad.json: /: not valid JSON at byte 2"},
    {"7E7777777", "animators/bad.json: /: not valid JSON (a number out of range)"},
    {R"({"format": 2})", "animators/bad.json: /format: unsupported format (expected 1)"},
    {R"({"format": 1, "clips": [], "states": [], "defaultState": "S"})",
     "animators/bad.json: /states: a controller needs at least one state"},
    {Controller("", "", R"(, "spede": 2)"),
     "animators/bad.json: /states/0/spede: unknown key \"spede\""},
    {Controller("", "", R"(, "speed": "fast")"),
     "animators/bad.json: /states/0/speed: expected a number"},
    {Controller("", "", R"(, "speedParameter": "b")"),
     "animators/bad.json: /states/0/speedParameter: parameter \"b\" has the wrong kind"},
    {Controller(
         R"({"from": "S", "to": "X", "conditions": [{"parameter": "t", "mode": "trigger"}]})"),
     "animators/bad.json: /transitions/0/to: no state named \"X\""},
    {Controller(R"({"from": "S", "to": "S"})"),
     "animators/bad.json: /transitions/0: a transition needs conditions or an exitTime"},
    {Controller(
         R"({"from": "S", "to": "S", "conditions": [{"parameter": "b", "mode": "trigger"}]})"),
     "animators/bad.json: /transitions/0/conditions/0/parameter: parameter \"b\" has the wrong "
     "kind"},
    {Controller(
         R"({"from": "S", "to": "S", "conditions": [{"parameter": "b", "mode": "equals"}]})"),
     "animators/bad.json: /transitions/0/conditions/0: missing \"value\""},
    {Controller(R"({"from": "S", "to": "S", "conditions": [{"parameter": "b", "mode": "is"}]})"),
     "animators/bad.json: /transitions/0/conditions/0/mode: unknown condition mode \"is\""},
    {Controller(R"({"from": "any", "to": "S", "exitTime": 1, "duration": 0.25})"),
     "animators/bad.json: /transitions/0/duration: only instant transitions (duration 0) are "
     "supported"},
    {Controller("",
                R"(, "tracks": [{"property": "position.x", "keys": [{"time": 2, "value": 1}]}])"),
     "animators/bad.json: /clips/0/tracks/0/keys/0/time: time must lie within the clip (0 to its "
     "length)"},
    {Controller(
         "",
         R"(, "tracks": [{"property": "position.x", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 1}]}])"),
     "animators/bad.json: /clips/0/tracks/0/keys/1/time: keys must be in time order"},
    {Controller(
         "",
         R"(, "tracks": [{"property": "x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}])"),
     "animators/bad.json: /clips/0/tracks/0/keys/1/value: every key of a track needs the same "
     "number of values"},
    {Controller("", R"(, "events": [{"time": 0, "method": "M", "float": 1, "int": 2}])"),
     "animators/bad.json: /clips/0/events/0: an event takes at most one argument"},
    {Controller("", R"(, "events": [{"time": 0, "method": "M", "int": 1.5}])"),
     "animators/bad.json: /clips/0/events/0/int: expected a whole number"},
};

// The cases are numbered by their place in the table, so a pair inserted in the middle shifts the
// test names after it.
INSTANTIATE_TEST_SUITE_P(Cases, BadController, ::testing::ValuesIn([] {
                             std::vector<BadCase> out;
                             for (auto& c : kCases) out.push_back({c[0].c_str(), c[1].c_str()});
                             return out;
                         }()));

TEST(AnimatorContent, EveryControllerOfTheGameLoads) {
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(ContentFiles::Path("animators"))) {
        // LoadAsset takes the name without folder or extension, so stem() cuts the ".json". Every
        // entry of the folder is tried, so a stray file there would count as a controller too.
        std::string name = entry.path().stem().string();
        std::string error;
        EXPECT_TRUE(AnimatorController::LoadAsset(name, error)) << error;
        ++count;
    }
    // An empty folder would pass the loop without a single check, so a minimum count is required
    // as well.
    EXPECT_GE(count, 4);
}

TEST(AnimatorContent, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(AnimatorController::LoadAsset("NoSuchController", error));
    EXPECT_EQ(error, "animators/NoSuchController.json: cannot read the file");
}

#include "engine/animator/ParamAnimator.h"
#include "engine/scene/Engine.h"

namespace {
ParamAnimator* AnimatorFor(SceneObject* o, const char* name) {
    auto* a = o->AddComponent<ParamAnimator>();
    // Load returns an error text, empty on success. Children that the tracks name must exist
    // before this helper is called, because BindErrors reports a path with no matching child.
    EXPECT_EQ(a->controller.Load(name), "");
    EXPECT_TRUE(a->BindErrors().empty());
    return a;
}
}  // namespace

TEST(AnimatorContent, FranjasBarsSlideInAndOut) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* root = engine.CreateObject("Franjas");
    SceneObject* top = engine.CreateObject("Top", root);
    SceneObject* bottom = engine.CreateObject("Bottom", root);
    ParamAnimator* a = AnimatorFor(root, "Franjas");
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(top->LocalPosition().y, 1);
    a->SetBool("FranjasIn", true);
    // Top travels from 1 to 0 and is halfway after 0.25 s. The next 0.5 s runs past the end of the
    // slide, so the resting value can be compared exactly.
    a->AdvanceAnimation(0.25f);
    EXPECT_NEAR(top->LocalPosition().y, 0.5f, 1e-5);
    a->AdvanceAnimation(0.5f);
    EXPECT_EQ(bottom->LocalPosition().y, 0);
    a->SetBool("FranjasIn", false);
    a->AdvanceAnimation(0.6f);
    EXPECT_EQ(top->LocalPosition().y, 1);
    EXPECT_EQ(bottom->LocalPosition().y, -1);
}

TEST(AnimatorContent, PataInClosesTheHoleAndOutOpensIt) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* root = engine.CreateObject("Pata");
    SceneObject* hole = engine.CreateObject("Hole", root);
    ParamAnimator* a = AnimatorFor(root, "Pata");
    a->SetTrigger("in");
    // The hole shrinks from 40 to 0, so 20 is the halfway point at 0.75 s; another second takes it
    // past the end.
    a->AdvanceAnimation(0.75f);
    EXPECT_NEAR(hole->LocalScale().x, 20, 1e-4);
    a->AdvanceAnimation(1.0f);
    EXPECT_EQ(hole->LocalScale().y, 0);
    a->SetTrigger("out");
    // The first advance runs past the end of the opening; the short second one gives the change to
    // the Open state a step of its own.
    a->AdvanceAnimation(1.6f);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_EQ(hole->LocalScale().x, 40);
}
