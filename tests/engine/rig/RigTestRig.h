/*
 * Supplies what the rig tests share: a small rig parsed from JSON text, a component that logs what
 * a rig reports, and a fixture that puts both on one object in a new scene. SetUp gives the rig
 * its asset and then attaches the listener to the rig's state. From then on events and completions
 * raised by Advance land in the log, and TakeLog hands them to the test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/rig/RigAnimation.h"
#include "engine/rig/RigLoader.h"
#include "engine/scene/Engine.h"

using RigLog = std::vector<std::string>;

// A two-bone rig: "arm" turns from 0 to 90 degrees over "a" (1 s) and carries a tip bone
// and an ellipse; "b" is an empty 0.5 s animation; "c" keys every channel of the tip.
inline std::shared_ptr<const RigData> TestRig(const std::string& rootScale = "[1, 1]",
                                              const std::string& armScale = "[1, 1]") {
    // The two scales are pasted in as JSON text, so they must be written as arrays such as "[-1,
    // 1]".
    std::string text = R"({"format": 1,
      "bones": [{"name": "root", "scale": )" +
                       rootScale + R"(},
                {"name": "arm", "parent": "root", "x": 1, "length": 1, "scale": )" +
                       armScale + R"(},
                {"name": "tip", "parent": "arm", "x": 1}],
      "shapes": [{"bone": "arm", "type": "ellipse", "center": [0.5, 0], "radii": [0.5, 0.1],
                  "color": [1, 0, 0]}],
      "animations": {
        "a": {"duration": 1,
              "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
              "events": [{"time": 0, "name": "start"},
                         {"time": 0.5, "name": "mid", "int": 3, "float": 1.5, "string": "s"},
                         {"time": 1, "name": "end"}]},
        "b": {"duration": 0.5},
        "c": {"bones": {"tip": {
              "rotate": [{"time": 0, "value": 10, "step": true}, {"time": 0.5, "value": 20}],
              "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 1, "y": 2}],
              "scale": [{"time": 0, "x": 2, "y": 1}]}}}}})";
    std::string error;
    auto rig = RigLoader::Parse(text, "rigs/Test.json", error);
    // Throws because gtest's ASSERT macros can't be used in a function that returns a value.
    if (!rig) throw std::runtime_error(error);
    // Set while the rig is still writable; callers get it as const.
    rig->name = "Test";
    return rig;
}

// Records what a rig reports, and plays the handlers the game's scenes use.
class RigListener : public SceneComponent {
public:
    COMPONENT_TYPE(RigListener)
    std::vector<std::string> log;
    // Not owned. Listen must have set it before RemoveSelf or PlayNext can run.
    RigState* state = nullptr;
    std::string nextOnComplete;  // set on the first completion of "a"
    RigEvent lastEvent;

    void Listen(RigState* s) {
        state = s;
        s->complete.Add(this, &RigListener::OnComplete);
        s->event.Add(this, &RigListener::OnEvent);
    }
    void OnComplete(AnimationEntry* e) { log.push_back("done " + e->name); }
    void OnEvent(AnimationEntry*, RigEvent* ev) {
        log.push_back(ev->name);
        // Copied, so tests can read it after the call has returned.
        lastEvent = *ev;
    }
    void RemoveSelf(AnimationEntry*) {
        log.push_back("removed");
        // Runs while the state is still calling its completion handlers.
        state->complete.Remove(this, &RigListener::RemoveSelf);
    }
    void PlayNext(AnimationEntry* e) {
        if (e->name != "a") return;
        // Detached first, so that the next animation is set only once.
        state->complete.Remove(this, &RigListener::PlayNext);
        state->SetAnimation(0, nextOnComplete, false);
    }
};

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        obj = engine.CreateObject("Rigged");
        rig = obj->AddComponent<RigAnimation>();
        rig->rig.asset = TestRig();
        rig->rig.name = "Test";
        listener = obj->AddComponent<RigListener>();
        listener->Listen(rig->State());
    }
    RigState& State() { return *rig->State(); }
    // Returns the log and leaves an empty one behind.
    std::vector<std::string> TakeLog() { return std::exchange(listener->log, {}); }

    // Gtest builds a new fixture for each test, so no scene, rig or log carries over.
    Engine engine;
    SceneObject* obj = nullptr;
    RigAnimation* rig = nullptr;
    RigListener* listener = nullptr;
};
