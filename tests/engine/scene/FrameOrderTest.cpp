/*
 * Runs an Engine one frame at a time and compares what components logged from their hooks with an
 * exact expected order. Recorder writes hook names to g_log and Actor writes object names to
 * g_order. Both logs are globals that outlast an engine, so they are cleared right before the
 * frames being measured. A component's first frame differs from later ones: Start runs in it, and
 * no physics step reaches the component. Tests of steady behaviour therefore run one frame first
 * and measure from the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Engine.h"

namespace {
std::vector<std::string> g_log;

class Recorder : public SceneComponent {
public:
    COMPONENT_TYPE(Recorder)
    void OnCreate() override { g_log.push_back("create"); }
    void OnEnable() override { g_log.push_back("enable"); }
    void OnDisable() override { g_log.push_back("disable"); }
    void Start() override {
        g_log.push_back("start");
        // The first step of the sequence runs inside this call, which puts "seq" directly after
        // "start" and before the first "update". From the second frame on, it resumes after Update
        // instead.
        StartSequence(Seq());
    }
    void OnDestroy() override { g_log.push_back("destroy"); }
    void Update() override { g_log.push_back("update"); }
    void FixedUpdate() override { g_log.push_back("fixed"); }
    void LateUpdate() override { g_log.push_back("late"); }
    void AdvanceAnimation(float) override { g_log.push_back("anim"); }
    // Never returns by itself, so it stops logging only when its owner goes away.
    Sequence Seq() {
        for (;;) {
            g_log.push_back("seq");
            co_await NextFrame();
        }
    }
};
REGISTER_COMPONENT(Recorder, SceneComponent) {}
}  // namespace

TEST(FrameOrder, HooksRunInTheDispatcherOrder) {
    g_log.clear();
    Engine engine;
    engine.NewScene("T");
    SceneObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame; Start waits for RunFrame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "enable"}));
    g_log.clear();
    engine.RunFrame();
    // Start comes after the first frame's physics step: a new component has no step yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "seq", "update", "anim", "late"}));
    g_log.clear();
    engine.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"fixed", "update", "seq", "anim", "late"}));
    g_log.clear();
    // Destroy takes effect at the end of the next frame: the object still goes through that whole
    // frame, and "disable" and "destroy" follow "late".
    engine.Destroy(o);
    engine.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"fixed", "update", "seq", "anim", "late", "disable",
                                               "destroy"}));
    g_log.clear();
    // A hook or sequence that outlived its object would log here.
    engine.RunFrame();
    EXPECT_TRUE(g_log.empty());
}

TEST(FrameOrder, PhysicsStepsPerFrameAreCappedAndTheBacklogDropped) {
    g_log.clear();
    Engine engine;
    engine.NewScene("T");
    engine.CreateObject("o")->AddComponent<Recorder>();
    engine.fixedTime = 1e-12;  // without a cap: a trillion steps in one frame
    engine.RunFrame();
    // The first frame gives the new component no step, so the 8 counted below come from this frame
    // alone and are the cap for one frame.
    engine.RunFrame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "fixed"), 8);
    // With the step as long as the frame, one step is due per frame. Time kept from the capped
    // frames would push the count above 1.
    engine.fixedTime = engine.frameTime;
    g_log.clear();
    engine.RunFrame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "fixed"), 1);  // nothing carried over
}

namespace {
class CallsTheBase : public SceneComponent {
public:
    COMPONENT_TYPE(CallsTheBase)
    int updates = 0, lates = 0;
    void Update() override {
        SceneComponent::Update();
        ++updates;
    }
    void LateUpdate() override {
        SceneComponent::LateUpdate();
        ++lates;
    }
};
REGISTER_COMPONENT(CallsTheBase, SceneComponent) {}

class Tappable : public SceneComponent {
public:
    COMPONENT_TYPE(Tappable)
    int presses = 0, taps = 0;
    void OnPressed() override { ++presses; }
    void OnTapped() override { ++taps; }
};
REGISTER_COMPONENT(Tappable, SceneComponent) {}
}  // namespace

TEST(FrameOrder, AnOverrideThatCallsTheBaseStaysSubscribed) {
    Engine engine;
    engine.NewScene("T");
    auto* c = engine.CreateObject("o")->AddComponent<CallsTheBase>();
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    // Update and LateUpdate also run in the frame that starts the component, so three frames give
    // three calls. Had calling the base dropped the component from the pass, the count would stay
    // at 1.
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lates, 3);
}

// A case presses at `down` in one frame and releases at `up` in the next. For {-1, 1} the press
// picks left and the release picks right, so neither may count a tap.
TEST(FrameOrder, ATapFiresOnlyOnReleaseOverTheObjectThePressWentDownOn) {
    const struct {
        float down, up;
        int leftTaps, rightTaps;
    } cases[] = {
        {-1, -1, 1, 0},  // down and up on the same object
        {-1, 1, 0, 0},   // dragged onto another object
        {-1, 0, 0, 0},   // released over nothing
        {0, -1, 0, 0},   // pressed on nothing
    };
    for (auto& c : cases) {
        Engine engine;
        engine.NewScene("T");
        auto* left = engine.CreateObject("left")->AddComponent<Tappable>();
        auto* right = engine.CreateObject("right")->AddComponent<Tappable>();
        // Left of 0 is the left object, right of it the right one, 0 itself nothing.
        engine.pickObject = [&](Vec2 p) -> SceneObject* {
            return p.x < 0 ? left->Object() : p.x > 0 ? right->Object() : nullptr;
        };
        engine.RunFrame();  // start
        Input& input = engine.GetInput();
        // Press and release go into separate frames, so the check in between sees the press alone.
        input.BeginFrame();
        input.PointerPress({c.down, 0});
        engine.RunFrame();
        EXPECT_EQ(left->taps + right->taps, 0) << "no tap on the press itself";
        input.BeginFrame();
        // The pointer must move before the release, or the release would still happen at `down`.
        input.PointerMove({c.up, 0});
        input.PointerRelease();
        engine.RunFrame();
        EXPECT_EQ(left->taps, c.leftTaps) << c.down << " -> " << c.up;
        EXPECT_EQ(right->taps, c.rightTaps) << c.down << " -> " << c.up;
    }
}

namespace {
std::string g_order;

// Logs its object's name from Update and runs a one-shot action there.
class Actor : public SceneComponent {
public:
    COMPONENT_TYPE(Actor)
    std::function<void()> action;
    void Update() override {
        g_order += Object()->name;
        // The exchange empties the member before the call, so the action runs once. It also moves
        // the function into a local, which stays valid while it runs even if the action replaces
        // the scene that owns this Actor.
        if (auto act = std::exchange(action, nullptr)) act();
    }
};
REGISTER_COMPONENT(Actor, SceneComponent) {}
// Another type: the pass runs each stretch of one type in a loop of its own.
class OtherActor : public Actor {
public:
    COMPONENT_TYPE(OtherActor)
};
// Update is inherited from Actor, so this type logs its object's name in the same way.
REGISTER_COMPONENT(OtherActor, Actor) {}
}  // namespace

// The object c has the other type, which splits the pass into three stretches: a and b, then c,
// then d. The first actor, a, makes the change, so the cases reach a neighbour in its own stretch,
// a later stretch and the end of the pass. Disabling works at once, while a destroyed object still
// updates until the frame ends.
TEST(FrameOrder, WhatAnUpdateChangesReachesTheRestOfTheSamePass) {
    const struct {
        const char* what;
        std::function<void(Engine&, Actor* a, Actor* b, Actor* c, Actor* d)> act;
        const char *thisFrame, *nextFrame;
    } cases[] = {
        {"nothing", [](Engine&, Actor*, Actor*, Actor*, Actor*) {}, "abcd", "abcd"},
        {"disables the next",
         [](Engine&, Actor*, Actor* b, Actor*, Actor*) { b->SetEnabled(false); }, "acd", "acd"},
        {"disables the last",
         [](Engine&, Actor*, Actor*, Actor*, Actor* d) { d->SetEnabled(false); }, "abc", "abc"},
        {"switches off an object of the other type",
         [](Engine&, Actor*, Actor*, Actor* c, Actor*) { c->Object()->SetActive(false); }, "abd",
         "abd"},
        {"destroys the next",
         [](Engine& e, Actor*, Actor* b, Actor*, Actor*) { e.Destroy(b->Object()); }, "abcd",
         "acd"},
        {"creates one",
         [](Engine& e, Actor*, Actor*, Actor*, Actor*) {
             // The new component misses the running pass; in the next frame it starts and updates
             // last, giving "abcde".
             e.CreateObject("e")->AddComponent<Actor>();
         },
         "abcd", "abcde"},
        {"replaces the scene at once",
         [](Engine& e, Actor*, Actor*, Actor*, Actor*) { e.NewScene("U"); }, "a", ""},
    };
    for (auto& c : cases) {
        Engine engine;
        engine.NewScene("T");
        auto* a = engine.CreateObject("a")->AddComponent<Actor>();
        auto* b = engine.CreateObject("b")->AddComponent<Actor>();
        auto* oc = engine.CreateObject("c")->AddComponent<OtherActor>();
        auto* d = engine.CreateObject("d")->AddComponent<Actor>();
        engine.RunFrame();  // start
        // Set after the start frame, so that the change falls into the measured one, when the four
        // components have already started.
        a->action = [&] { c.act(engine, a, b, oc, d); };
        g_order.clear();
        engine.RunFrame();
        EXPECT_EQ(g_order, c.thisFrame) << c.what;
        g_order.clear();
        // The action is used up by now, so this frame shows the lasting effect of the change.
        engine.RunFrame();
        EXPECT_EQ(g_order, c.nextFrame) << c.what;
    }
}

// The three components share one type, so c has to rejoin the very stretch that is being run when
// a switches it on, and in its old place after b.
TEST(FrameOrder, AComponentSwitchedBackOnByAnEarlierUpdateRunsInTheSamePass) {
    Engine engine;
    engine.NewScene("T");
    auto* a = engine.CreateObject("a")->AddComponent<Actor>();
    engine.CreateObject("b")->AddComponent<Actor>();
    auto* c = engine.CreateObject("c")->AddComponent<Actor>();
    engine.RunFrame();  // start
    c->SetEnabled(false);
    g_order.clear();
    engine.RunFrame();
    EXPECT_EQ(g_order, "ab");
    a->action = [c] { c->SetEnabled(true); };
    g_order.clear();
    engine.RunFrame();
    EXPECT_EQ(g_order, "abc");
}

namespace {
class StepWatcher : public SceneComponent {
public:
    COMPONENT_TYPE(StepWatcher)
    float fixed = 0, update = 0;
    // Keeps the value of the latest step; it stays 0 until a step has run.
    void FixedUpdate() override { fixed = Time::DeltaTime(); }
    void Update() override { update = Time::DeltaTime(); }
};
REGISTER_COMPONENT(StepWatcher, SceneComponent) {}
}  // namespace

TEST(FrameOrder, DeltaTimeIsTheFixedStepInPhysicsStepsAndTheFrameTimeElsewhereAsSoonAsSet) {
    Engine engine;
    engine.NewScene("T");
    auto* w = engine.CreateObject("o")->AddComponent<StepWatcher>();
    // These times are powers of two, exact in both double and float, so the results can be
    // compared with plain equality.
    engine.frameTime = 0.25;
    engine.fixedTime = 0.125;
    EXPECT_EQ(Time::DeltaTime(), 0.25f) << "between frames";
    engine.RunFrame();
    // The second frame is needed for `fixed`, since the first one brings a new component no
    // physics step.
    engine.RunFrame();
    EXPECT_EQ(w->fixed, 0.125f);
    EXPECT_EQ(w->update, 0.25f);
    EXPECT_EQ(Time::DeltaTime(), 0.25f);
    // No frame runs between this line and the check: the new value must show at once.
    engine.fixedTime = engine.frameTime = 0.5;
    EXPECT_EQ(Time::DeltaTime(), 0.5f);
}
