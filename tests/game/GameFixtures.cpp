/*
 * Builds the small scenes that the game tests run in, then steps and observes them. MakeStoryBear
 * gathers its parts in a fixed order: fruit and decoy first, then the inactive bear with its
 * components and feeler, then the links between them, with activation last. The returned struct
 * holds plain pointers into the engine's scene, so it is usable while those objects exist. Frames
 * advances the scene, and TracedEvents turns what happened meanwhile into lines that a test can
 * compare.
 */
#include "tests/game/GameFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/animator/ParamAnimator.h"
#include "engine/content/ContentFiles.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/Raycaster.h"
#include "game/bear/WalkTowards.h"

REGISTER_COMPONENT(CallCounter, SceneComponent) {}

RigState& StoryBear::State() const {
    return *rig->State();
}

RigState& StoryBear::DecoyState() const {
    return *decoy->State();
}

float StoryBear::X() const {
    return object->Position().x;
}

std::string StoryBear::Current() const {
    AnimationEntry* e = State().GetCurrent(0);
    return e ? e->name : "";
}

void MakeCameraAndSurface(Engine& engine) {
    SceneObject* cam = engine.CreateObject("MainCamera");
    cam->SetPosition(Vec3(0, 0, -10));
    cam->AddComponent<Camera>()->isMain = true;
    auto* surface = engine.CreateObject("DragSurface")->AddComponent<BoxCollider3D>();
    surface->size = Vec3(200, 200, 1);
    // The fruit's ray mask is 1 << kDragLayer, so a surface on another layer would be passed by
    // and the handle would stay where it is.
    surface->layer = kDragLayer;
}

namespace {
RigAnimation* AddBearRig(SceneObject* o) {
    auto* rig = o->AddComponent<RigAnimation>();
    std::string error = rig->rig.Load("Bear");
    EXPECT_EQ(error, "");
    return rig;
}

void MakeFruit(Engine& engine, StoryBear& b) {
    b.fruitRest = MakeMarker(engine, "FruitRest", Vec2(-30, 5));
    SceneObject* fruitObject = MakeMarker(engine, "Fruit", Vec2(-30, 5));
    b.fruit = fruitObject->AddComponent<Body2D>();
    // Kinematic and weightless is the resting state: the fruit stays at its rest point until a
    // drag makes the body dynamic.
    b.fruit->bodyType = BodyType::Kinematic;
    b.fruit->gravityScale = 0;
    b.drag = engine.CreateObject("FruitHandle")->AddComponent<DragObject>();
    b.drag->raycastLayerMask = 1 << kDragLayer;
    b.drag->fruit = b.fruit;
    b.drag->defaultPosition = b.fruitRest;
}

// Needs the bear's object and collider to exist already, since the raycaster gets both here.
void MakeFeeler(Engine& engine, StoryBear& b) {
    SceneObject* feeler = engine.CreateObject("Front", b.object);
    feeler->SetLocalPosition(Vec3(1, 0, 0));
    b.front = feeler->AddComponent<Raycaster>();
    b.front->source = b.object;
    b.front->bearCollider = b.collider;
}

void MakeDecoy(Engine& engine, StoryBear& b, Vec2 at) {
    SceneObject* decoyObject = MakeMarker(engine, "DecoyBear", at);
    b.decoy = AddBearRig(decoyObject);
    b.decoy->visible = false;
    // The landing marker stands 3 units ahead of the bear's start and 1 above it: for the default
    // (0, -3) that is (3, -2). It has no parent, so moving the bear does not carry it along.
    b.jumpOffset = MakeMarker(engine, "JumpOffset", at + Vec2(3, 1));
}

// Copies pointers between the parts, so it must run after they are built; a part made later would
// leave a null link.
void WireControl(StoryBear& b, const StoryBearOptions& options) {
    b.walk->animations = b.rig;
    b.walk->bear = b.control;
    b.walk->front = b.front;
    b.control->decoyBear = b.decoy;
    b.control->anim = b.rig;
    b.control->fruta = b.drag;
    b.control->walk = b.walk;
    b.control->jumpOffset = b.jumpOffset;
    b.control->decoy = options.decoy;
    b.drag->bear = b.object;
}
}  // namespace

StoryBear MakeStoryBear(Engine& engine, const StoryBearOptions& options) {
    StoryBear b;
    MakeFruit(engine, b);
    MakeDecoy(engine, b, options.position);
    b.object = MakeMarker(engine, "Bear", options.position);
    b.object->tag = "Player";
    b.object->SetActive(false);
    b.rig = AddBearRig(b.object);
    b.walk = b.object->AddComponent<WalkTowards>();
    b.control = b.object->AddComponent<BearControl>();
    b.collider = b.object->AddComponent<BoxCollider2D>();
    b.collider->size = Vec2(1.5f, 2);
    MakeFeeler(engine, b);
    WireControl(b, options);
    b.object->SetActive(true);
    return b;
}

ParamAnimator* MakeFranjas(Engine& engine) {
    SceneObject* franjas = engine.CreateObject("Franjas");
    engine.CreateObject("Top", franjas);
    engine.CreateObject("Bottom", franjas);
    auto* bars = franjas->AddComponent<ParamAnimator>();
    std::string error = bars->controller.Load("Franjas");
    EXPECT_EQ(error, "");
    return bars;
}

SceneObject* MakeMarker(Engine& engine, const std::string& name, Vec2 pos) {
    SceneObject* o = engine.CreateObject(name);
    o->SetPosition(Vec3(pos));
    return o;
}

BoxCollider2D* MakeWall(Engine& engine, Vec2 pos, Vec2 size, bool trigger) {
    auto* box = MakeMarker(engine, trigger ? "Zone" : "Wall", pos)->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) Frame(engine, [](Input&) {});
}

Vec2 ScreenOf(Vec2 world) {
    return WorldToScreenMain(Vec3(world));
}

// Call it from inside a running test, because the file is named after that test.
std::vector<std::string> TracedEvents(const std::string& ev, const std::function<void()>& body) {
    // One file per test: the test runner may run several tests at once.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // Names of parameterised tests contain slashes, which would read as folders in the path:
    // "Fruit/FollowDistance" becomes "Fruit_FollowDistance".
    std::replace(name.begin(), name.end(), '/', '_');
    std::string path = ::testing::TempDir() + "/trace_" + name + ".jsonl";
    Trace::Open(path);
    body();
    // Closed before the read below, so that the file is complete. A file that cannot be read gives
    // an empty result.
    Trace::Close();
    std::vector<std::string> out;
    std::istringstream lines(ContentFiles::Read(path).value_or(""));
    // The closing quote makes the match exact: asking for "anim" does not pick up an event called
    // "animation".
    std::string needle = "\"ev\":\"" + ev + "\"";
    for (std::string line; std::getline(lines, line);)
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}
