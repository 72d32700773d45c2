#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/ShapeMesh.h"

// A named event keyed into an animation, with its optional payload.
struct RigEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct RigBoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    float length = 0;
};

// A shape attached to a bone, tessellated in that bone's space at load time.
struct RigShapeData {
    int bone = 0;
    ShapeStyle style;
    ShapeTemplate tessellation;
    int order = 0;
};

// One keyframe; a "step" key holds its value until the next key instead of blending.
struct RigKey {
    float time = 0;
    Vec2 value;  // rotation uses x only
    bool step = false;
};

struct RigBoneTimelines {
    int bone = 0;
    std::vector<RigKey> rotate;     // degrees added to the rest rotation
    std::vector<RigKey> translate;  // offset added to the rest position
    std::vector<RigKey> scale;      // factors applied to the rest scale
};

struct RigAnimationData {
    std::string name;
    float duration = 0;
    std::vector<RigBoneTimelines> bones;
    std::vector<RigEvent> events;  // sorted by time
};

// An immutable skeleton with its shapes and animations, shared between the rigs that
// use it and cached by content name.
class RigData {
public:
    std::string name;
    std::vector<RigBoneData> bones;
    std::vector<RigShapeData> shapes;  // in draw order
    std::map<std::string, RigAnimationData> animations;

    int FindBone(const std::string& boneName) const;
    const RigAnimationData* FindAnimation(const std::string& animationName) const;

    static const char* Kind() { return "rig"; }
    // Loads content/rigs/NAME.json once; later calls return the same data.
    static std::shared_ptr<const RigData> LoadAsset(const std::string& name, std::string& error);
};
