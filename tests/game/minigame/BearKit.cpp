/*
 * Builds the scene that the minigame bear's tests play in and feeds it input. The base fixture is
 * set up first, because the objects go into its engine. Hold, Touch and Release run no frame
 * themselves, so a test has to run one before the bear can react.
 */
#include "tests/game/minigame/BearKit.h"

#include "engine/rig/RigAnimation.h"

void BearTest::SetUp() {
    MinigameTest::SetUp();
    manager = AddManager();
    SceneObject* l = engine.CreateObject("Left");
    l->SetPosition(Vec3(-6, -2, 0));
    SceneObject* r = engine.CreateObject("Right");
    r->SetPosition(Vec3(6, -2, 0));
    bear = engine.CreateObject("Bear");
    bear->tag = "Player";
    bear->SetPosition(Vec3(0, -2, 0));
    rig = bear->AddComponent<RigAnimation>();
    rig->rig.Load("Bear");
    rig->initialAnimation = "idle_sit";
    control = bear->AddComponent<RunTowards>();
    control->left = l;
    control->right = r;
    control->bear = rig;
}

std::string BearTest::Anim() const {
    // Track 0 may hold no animation; the name is then empty.
    AnimationEntry* e = rig->State()->GetCurrent(0);
    return e ? e->name : "";
}

float BearTest::TimeScale() const {
    return rig->timeScale;
}

void BearTest::Hold(Key k, bool down) {
    Input& in = engine.GetInput();
    in.BeginFrame();
    down ? in.KeyPress(k) : in.KeyRelease(k);
}

void BearTest::Touch(float x) {
    Input& in = engine.GetInput();
    in.BeginFrame();
    in.PointerPress(Vec2(x, 360));
}

void BearTest::Release() {
    Input& in = engine.GetInput();
    in.BeginFrame();
    in.PointerRelease();
}
