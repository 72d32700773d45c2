#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

class BearControl;
class Body2D;
class BoxCollider2D;
class DragObject;
class ParamAnimator;
class Raycaster;
class RigAnimation;
class RigState;
class WalkTowards;

// The story bear as the level builds it: the bear object (rig on content/rigs/Bear.json,
// WalkTowards, BearControl, a box collider), a front feeler child 1 unit ahead, the
// decoy rig with its landing marker, the fruit (drag handle, fruit body, rest point) and
// a main camera looking at a drag surface. Built inactive and switched on at the end, so
// that the creation hooks see every field set.
struct StoryBear {
    SceneObject* object = nullptr;
    RigAnimation* rig = nullptr;
    WalkTowards* walk = nullptr;
    BearControl* control = nullptr;
    BoxCollider2D* collider = nullptr;
    Raycaster* front = nullptr;
    RigAnimation* decoy = nullptr;
    SceneObject* jumpOffset = nullptr;
    DragObject* drag = nullptr;
    Body2D* fruit = nullptr;
    SceneObject* fruitRest = nullptr;

    RigState& State() const;
    RigState& DecoyState() const;
    float X() const;
    // The name of what plays on track 0 of the bear's rig ("" for nothing).
    std::string Current() const;
};

struct StoryBearOptions {
    Vec2 position{0, -3};
    bool decoy = false;
};

// Layer of the drag surface, and the mask that the fruit's pointer ray uses.
constexpr int kDragLayer = 8;

// Adds a main camera at (0, 0, -10) and a wide drag surface at z 0 (once per scene).
void MakeCameraAndSurface(Engine& engine);
StoryBear MakeStoryBear(Engine& engine, const StoryBearOptions& options = {});
// The letterbox bars: an animator on content/animators/Franjas.json with its two bars.
ParamAnimator* MakeFranjas(Engine& engine);
// A plain marker object at a world point.
SceneObject* MakeMarker(Engine& engine, const std::string& name, Vec2 pos);
// A box collider on an object of its own (a wall, a trigger zone).
BoxCollider2D* MakeWall(Engine& engine, Vec2 pos, Vec2 size, bool trigger = false);

// One frame with fresh input edges; `feed` changes the input before it runs.
template <class F>
void Frame(Engine& engine, F&& feed) {
    engine.GetInput().BeginFrame();
    feed(engine.GetInput());
    engine.RunFrame();
}
void Frames(Engine& engine, int n);
// The screen point of a world point through the main camera.
Vec2 ScreenOf(Vec2 world);

// Counts the calls of a parameterless callback list it is added to.
class CallCounter : public SceneComponent {
public:
    COMPONENT_TYPE(CallCounter)
    int calls = 0;
    void Count() { ++calls; }
};

// The trace lines of one kind of event (`"ev":"<ev>"`) written while `body` runs.
std::vector<std::string> TracedEvents(const std::string& ev, const std::function<void()>& body);
