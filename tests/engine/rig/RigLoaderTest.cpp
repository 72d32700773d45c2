/*
 * Checks that the rig parser turns JSON text either into rig data or into an error naming the
 * file, the place and the fault. The faulty texts sit in a table that one loop runs through, many
 * of them built by helpers that wrap a fragment in an otherwise valid rig. The other tests read a
 * good rig back, ask for an asset that doesn't exist, and check the Bear asset for its animations
 * and their events.
 */
#include <gtest/gtest.h>

#include "engine/rig/RigData.h"
#include "engine/rig/RigLoader.h"

namespace {
// Folds both outcomes into one string. A faulty text that the parser accepts gives "ok", which
// then fails the comparison with the expected error. The path is the one the messages begin with.
std::string Parse(const std::string& text) {
    std::string error;
    auto rig = RigLoader::Parse(text, "rigs/Bad.json", error);
    return rig ? "ok" : error;
}

// A valid rig with one piece replaced, so each case shows only its fault.
std::string With(const std::string& bones, const std::string& rest = "") {
    // The given bones follow "root", so the first of them has index 1 and its faults are reported
    // under /bones/1. Anything in "rest" comes after the closing bracket and must bring its own
    // leading comma.
    return R"({"format": 1, "bones": [{"name": "root"}, )" + bones + "]" + rest + "}";
}
// The body becomes animation "a", so its faults are reported under /animations/a. The rig has the
// bones "root" and "leg" for it to refer to.
std::string Anim(const std::string& body) {
    return With(R"({"name": "leg", "parent": "root"})", R"(, "animations": {"a": )" + body + "}");
}
// The shape is the only one in the rig, hence /shapes/0 in the messages.
std::string Shape(const std::string& shape) {
    return With(R"({"name": "leg", "parent": "root"})", R"(, "shapes": [)" + shape + "]");
}

struct BadCase {
    std::string text;
    // The beginning of the message; the parser may add more after it.
    std::string error;
};
}  // namespace

// A message is the file, a JSON pointer and the fault. Pointers count array elements from 0, and a
// slash inside a key is written ~1, so animation "a/b" appears as a~1b. When the text isn't JSON
// at all, the pointer is just a slash.
TEST(RigLoader, BadFilesNameFilePointerAndFault) {
    // Some cases sit near a limit. 1e999 is too large for a double and is refused as JSON, while
    // 1e300 fits one and is refused only at the field it is meant for. The byte \xff can't occur
    // in UTF-8. A corner radius of 0.6 exceeds half of a side of 1, and a duration of 0.2 ends
    // before the event at 0.5.
    const BadCase cases[] = {
        {"{", "rigs/Bad.json: /: not valid JSON"},
        {R"({"format": 1, "bones": [{"name": "r", "x": 1e999}]})",
         "rigs/Bad.json: /: not valid JSON"},
        {"{\"format\": 1, \"bones\": [{\"name\": \"r\xff\"}]}", "rigs/Bad.json: /: not valid JSON"},
        {R"({"format": 1, "bones": [{"name": "r"}], "animations": {"a": {}, "a": {}}})",
         "rigs/Bad.json: /animations/a: duplicate key \"a\""},
        {R"({"format": 2, "bones": []})",
         "rigs/Bad.json: /format: unsupported format (expected 1)"},
        {R"({"format": 1})", "rigs/Bad.json: /bones: missing"},
        {R"({"generator": 3, "format": 1, "bones": [{"name": "r"}]})",
         "rigs/Bad.json: /generator: expected a string, got a number"},
        {R"({"format": 1, "bones": [{"name": "r"}], "bone": 1})",
         "rigs/Bad.json: /bone: unknown key \"bone\""},
        {With(R"({"name": "leg", "parent": "nope"})"),
         "rigs/Bad.json: /bones/1/parent: unknown bone \"nope\""},
        {With(R"({"name": "root"})"), "rigs/Bad.json: /bones/1/name: duplicate bone \"root\""},
        {With(R"({"name": "leg", "x": "1"})"),
         "rigs/Bad.json: /bones/1/x: expected a number, got a string"},
        {With(R"({"name": "leg", "length": -1})"),
         "rigs/Bad.json: /bones/1/length: must not be negative"},
        {Shape(R"({"bone": "leg", "type": "star", "color": [1, 1, 1]})"),
         "rigs/Bad.json: /shapes/0/type: unknown shape type \"star\""},
        {Shape(
             R"({"bone": "leg", "type": "ellipse", "radii": [1, 1], "radius": 1, "color": [1, 1, 1]})"),
         "rigs/Bad.json: /shapes/0/radius: unknown key \"radius\""},
        {Shape(R"({"bone": "arm", "type": "ellipse", "radii": [1, 1], "color": [1, 1, 1]})"),
         "rigs/Bad.json: /shapes/0/bone: unknown bone \"arm\""},
        {Shape(R"({"bone": "leg", "type": "ellipse", "radii": [1, 1], "color": [1, 2, 1]})"),
         "rigs/Bad.json: /shapes/0/color/1: colour components go from 0 to 1"},
        {Shape(
             R"({"bone": "leg", "type": "polygon", "points": [[0, 0], [1, 0]], "color": [1, 1, 1]})"),
         "rigs/Bad.json: /shapes/0/points: a polygon needs at least 3 points"},
        {Shape(
             R"({"bone": "leg", "type": "rounded-rect", "size": [1, 1], "radius": 0.6, "color": [1, 1, 1]})"),
         "rigs/Bad.json: /shapes/0/radius: larger than half the size"},
        {Anim(R"({"bones": {"arm": {"rotate": [{"time": 0, "value": 1}]}}})"),
         "rigs/Bad.json: /animations/a/bones/arm: unknown bone \"arm\""},
        {Anim(
             R"({"bones": {"leg": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 1}]}}})"),
         "rigs/Bad.json: /animations/a/bones/leg/rotate/1/time: keys are not sorted by time"},
        {Anim(R"({"bones": {"leg": {"translate": [{"time": 0, "x": 1}]}}})"),
         "rigs/Bad.json: /animations/a/bones/leg/translate/0/y: missing"},
        {Anim(R"({"bones": {"leg": {"spin": []}}})"),
         "rigs/Bad.json: /animations/a/bones/leg/spin: unknown key \"spin\""},
        {Anim(R"({"bones": {"leg": {"rotate": []}}})"),
         "rigs/Bad.json: /animations/a/bones/leg/rotate: a timeline needs at least one key"},
        {Anim(R"({"events": [{"time": 0.5, "name": "x"}, {"time": 0.1, "name": "y"}]})"),
         "rigs/Bad.json: /animations/a/events/1/time: events are not sorted by time"},
        {Anim(R"({"events": [{"time": 0.5, "name": ""}]})"),
         "rigs/Bad.json: /animations/a/events/0/name: must not be empty"},
        {Anim(R"({"events": [{"time": 0.5, "name": "x", "int": 1.5}]})"),
         "rigs/Bad.json: /animations/a/events/0/int: expected an integer, got a number"},
        {Anim(R"({"duration": 0.2, "events": [{"time": 0.5, "name": "x"}]})"),
         "rigs/Bad.json: /animations/a/duration: shorter than the last key or event"},
        {With(R"({"name": "leg", "x": 1e300})"), "rigs/Bad.json: /bones/1/x: number out of range"},
        {R"({"format": 1, "bones": [{"name": "r"}], "animations": {"a/b": {"spin": 1}}})",
         "rigs/Bad.json: /animations/a~1b/spin: unknown key \"spin\""},
    };
    for (const BadCase& c : cases) {
        std::string got = Parse(c.text);
        // Only as many characters as the expected text has are compared. A message shorter than
        // that is taken whole and so still fails.
        EXPECT_EQ(got.substr(0, c.error.size()), c.error) << c.text;
    }
}

TEST(RigLoader, KeysAndDurationsAreRead) {
    std::string error;
    auto rig = RigLoader::Parse(
        Anim(
            R"({"bones": {"leg": {"rotate": [{"time": 0, "value": 1, "step": true}, {"time": 0.4, "value": 2}]}},
                 "events": [{"time": 0.7, "name": "x"}]})"),
        "rigs/Good.json", error);
    ASSERT_TRUE(rig) << error;
    const RigAnimationData* a = rig->FindAnimation("a");
    ASSERT_NE(a, nullptr);
    // The text gives no duration, so it comes from the latest key or event: the last key is at
    // 0.4, the event at 0.7.
    EXPECT_FLOAT_EQ(a->duration, 0.7f);
    // Index 0 is the animation's first bone entry, not the rig's first bone: "leg" is bone 1 of
    // the rig, as the last check shows.
    EXPECT_TRUE(a->bones[0].rotate[0].step);
    EXPECT_EQ(rig->FindBone("leg"), 1);
}

TEST(RigLoader, MissingFileNamesIt) {
    std::string error;
    // The path in the message is built from the bare asset name.
    EXPECT_EQ(RigData::LoadAsset("NoSuchRig", error), nullptr);
    EXPECT_EQ(error, "rigs/NoSuchRig.json: cannot read the file");
}

TEST(RigLoader, BearHasEveryAnimationAndEventTheGameUses) {
    std::string error;
    auto bear = RigData::LoadAsset("Bear", error);
    ASSERT_TRUE(bear) << error;
    // Compares pointers, so a second parse with equal content would not pass.
    EXPECT_EQ(RigData::LoadAsset("Bear", error), bear);  // cached
    const char* names[] = {
        "walk",        "run",       "sit",          "idle_sit", "jump_front",
        "trans_climb", "scare 2",   "scared",       "blocked",  "blocked scratch",
        "fall",        "jump_tree", "climb",        "eat",      "slide",
        "stand",       "trapped",   "scratch_tree", "scare 3"};
    for (const char* n : names) {
        const RigAnimationData* a = bear->FindAnimation(n);
        // Ends the test at the first missing name, since the pointer is used right below and the
        // lambda further down looks animations up without a check.
        ASSERT_NE(a, nullptr) << n;
        EXPECT_GT(a->duration, 0.2f) << n;
        EXPECT_FALSE(a->bones.empty()) << n;
    }
    // Returns the event names in stored order. The loader refuses events that aren't sorted by
    // time, so this is also the order in which they play. Ask only for names from the list above,
    // which are known to exist by now.
    auto eventsOf = [&](const char* anim) {
        std::vector<std::string> out;
        for (auto& e : bear->FindAnimation(anim)->events) out.push_back(e.name);
        return out;
    };
    using Names = std::vector<std::string>;
    // Whole lists are compared, so an extra event or a changed order fails just as a missing one
    // does.
    EXPECT_EQ(eventsOf("walk"), (Names{"footstep", "footstep2"}));
    EXPECT_FLOAT_EQ(bear->FindAnimation("walk")->duration, 0.8f);
    EXPECT_EQ(eventsOf("run"), (Names{"footstep", "strong footstep"}));
    EXPECT_EQ(eventsOf("jump_front"), (Names{"strong footstep"}));
    EXPECT_EQ(eventsOf("scared"), (Names{"cry"}));
    EXPECT_EQ(eventsOf("trapped"), (Names{"cry a lot"}));
    EXPECT_EQ(eventsOf("blocked"), (Names{"cry wtf1"}));
    EXPECT_EQ(eventsOf("blocked scratch"), (Names{"cry wtf2"}));
    EXPECT_EQ(eventsOf("idle_sit"), (Names{"random cry"}));
    EXPECT_EQ(eventsOf("fall"), (Names{"fall"}));
    EXPECT_EQ(eventsOf("slide"), (Names{"slide"}));
}
