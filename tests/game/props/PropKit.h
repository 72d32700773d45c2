#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/Engine.h"

class ParamAnimator;
class SceneObject;

// What the props of the first two screens stand on: a scene, the effects player with the
// recording device, and the letterbox bars with the interaction guard and its blocker.
class PropTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of game time at 60 per second.
    void Run(double seconds);
    // The clips played since the last call, in order.
    std::vector<std::string> Sounds();
    // Switches the guard's blocker on or off, as the bars coming in and out do.
    void Block(bool blocked);
    // A child object of `parent` (as the animators' paths need), at a local point.
    SceneObject* Child(SceneObject* parent, const std::string& name, Vec2 at = {});
    // An object with an animator on content/animators/NAME.json.
    ParamAnimator* Animated(const std::string& objectName, const std::string& controller,
                            const std::vector<std::string>& children = {});

    Engine engine;
    RecordingAudioDevice* device = nullptr;
    SceneObject* blocker = nullptr;
};
