#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"

// A keyframe animator's controller, read from content/animators/NAME.json: parameters,
// states playing clips, transitions between states, and the clips themselves.
//   {"format": 1,
//    "parameters": [{"name": "speed", "kind": "bool|trigger|float|int", "default": 0}],
//    "states": [{"name": "Fade", "clip": "fade", "speed": 1, "speedParameter": "speed",
//                "loop": false}],
//    "defaultState": "Fade",
//    "transitions": [{"from": "Fade" or "any", "to": "...", "exitTime": 1, "duration": 0,
//                     "conditions": [{"parameter": "go", "mode": "trigger"},
//                                    {"parameter": "on", "mode": "equals", "value": true},
//                                    {"parameter": "x", "mode": "greater|less", "value": 0.5}]}],
//    "clips": [{"name": "fade", "length": 1.2,
//               "tracks": [{"path": "Bars/Top", "property": "position.y",
//                           "keys": [{"time": 0, "value": 1}, {"time": 1.2, "value": [0]}]}],
//               "events": [{"time": 1.2, "method": "SelfDestroy", "float|int|string|bool": arg}]}]}
// Track properties: position.x/.y/.z, rotation.z, scale.x/.y, active, or a registered field
// "Component.field" (float, int, bool, whole Vec2/Vec3/Color as arrays) with an optional
// part ".x/.y/.z" or ".r/.g/.b/.a".
enum class ParamKind { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    float defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
    enum class Mode { Trigger, Equals, Greater, Less };
    int parameter = -1;
    Mode mode = Mode::Trigger;
    float value = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // fraction of the clip; negative when the transition has none
};

struct AnimatorState {
    std::string name;
    int clip = -1;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
    bool loop = false;
};

// Keys hold up to four numbers: one for a scalar property, more for a whole vector or colour.
struct AnimatorKey {
    float time = 0;
    std::array<float, 4> value{};
};

struct AnimatorTrack {
    std::string path;               // child names from the animator's object, "" for itself
    std::string property;           // "position.x", "active", "Component.field[.x]"...
    int width = 1;                  // numbers per key
    std::vector<AnimatorKey> keys;  // sorted by time
    std::string pointer;            // where the track sits in its file, for binding errors
};

struct AnimatorEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
    std::string pointer;
};

struct AnimatorClip {
    std::string name;
    float length = 0;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events;  // sorted by time
};

class AnimatorController {
public:
    static const char* Kind() { return "animator"; }
    // Cached by name; fills `error` ("FILE: /pointer: message") and returns null on bad content.
    static std::shared_ptr<const AnimatorController> LoadAsset(const std::string& name,
                                                               std::string& error);
    // Reads a controller from text; `file` names it in errors.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                           const std::string& file,
                                                           std::string& error);

    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorClip> clips;
    int defaultState = 0;

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
};
