#include <gtest/gtest.h>

#include <algorithm>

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
        StartSequence(Seq());
    }
    void OnDestroy() override { g_log.push_back("destroy"); }
    void Update() override { g_log.push_back("update"); }
    void FixedUpdate() override { g_log.push_back("fixed"); }
    void LateUpdate() override { g_log.push_back("late"); }
    void AdvanceAnimation(float) override { g_log.push_back("anim"); }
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
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "enable"}));
    g_log.clear();
    engine.RunFrame();
    // Start comes after the first frame's physics step: a new component has no step yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "seq", "update", "anim", "late"}));
    g_log.clear();
    engine.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"fixed", "update", "seq", "anim", "late"}));
    g_log.clear();
    engine.Destroy(o);
    engine.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"fixed", "update", "seq", "anim", "late", "disable",
                                               "destroy"}));
    g_log.clear();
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
    engine.RunFrame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "fixed"), 8);
    engine.fixedTime = engine.frameTime;
    g_log.clear();
    engine.RunFrame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "fixed"), 1);  // nothing carried over
}
