#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/seq/Elapsed.h"

namespace {
class Waiter : public SceneComponent {
public:
    COMPONENT_TYPE(Waiter)
    std::vector<std::string> log;
    bool flag = false;

    Sequence WaitOneSecond() {
        log.push_back("begin@" + std::to_string(Engine::Get().FrameCount()));
        co_await WaitSeconds(1.0);
        log.push_back("end@" + std::to_string(Engine::Get().FrameCount()));
    }
    Sequence Frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("frame@" + std::to_string(Engine::Get().FrameCount()));
            co_await NextFrame();
        }
    }
    Sequence Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until@" + std::to_string(Engine::Get().FrameCount()));
    }
    Sequence Named(std::string n) {
        co_await NextFrame();
        log.push_back(n);
    }
};
REGISTER_COMPONENT(Waiter, SceneComponent) {}

// Starts a one-second wait from one hook, in one frame.
class HookWaiter : public Waiter {
public:
    COMPONENT_TYPE(HookWaiter)
    std::string hook;
    unsigned long long frame = 0;

    void FixedUpdate() override { StartIn("fixed"); }
    void Update() override { StartIn("update"); }
    void LateUpdate() override { StartIn("late"); }

private:
    void StartIn(const std::string& name) {
        if (hook == name && Engine::Get().FrameCount() == frame) StartSequence(WaitOneSecond());
    }
};
REGISTER_COMPONENT(HookWaiter, Waiter) {}

// Counts the frames of a loop that runs while less than `seconds` of game time went by.
class TimedLoop : public SceneComponent {
public:
    COMPONENT_TYPE(TimedLoop)
    int frames = 0;
    Sequence Loop(double seconds) {
        for (Elapsed elapsed; !elapsed.Reached(seconds); elapsed.Add(Time::DeltaTime())) {
            ++frames;
            co_await NextFrame();
        }
    }
};
REGISTER_COMPONENT(TimedLoop, SceneComponent) {}

struct Fixture : ::testing::Test {
    Engine engine;
    Waiter* w = nullptr;
    void SetUp() override {
        engine.NewScene("T");
        w = engine.CreateObject("w")->AddComponent<Waiter>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
};
}  // namespace

TEST_F(Fixture, FirstStepRunsAtOnceAndOneSecondEndsOnFrameSixty) {
    w->StartSequence(w->WaitOneSecond());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0"}));
    Frames(61);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0", "end@60"}));
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
    w->StartSequence(w->Frames());
    Frames(4);
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame@0", "frame@1", "frame@2"}));
}

TEST_F(Fixture, ConditionIsCheckedEachFrame) {
    w->StartSequence(w->Until());
    Frames(3);
    EXPECT_TRUE(w->log.empty());
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"until@3"}));
}

TEST_F(Fixture, DueSequencesResumeInStartOrder) {
    w->StartSequence(w->Named("a"));
    w->StartSequence(w->Named("b"));
    w->StartSequence(w->Named("c"));
    Frames(2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Fixture, StoppingEndsWithoutFurtherSteps) {
    w->StartSequence(w->WaitOneSecond());
    Frames(10);
    w->StopSequences();
    Frames(100);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST_F(Fixture, DeactivatingEndsSequencesButDisablingDoesNot) {
    w->StartSequence(w->Frames());
    w->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(w->log.size(), 2u);  // still running while disabled
    w->Object()->SetActive(false);
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

TEST_F(Fixture, DestroyingTheObjectEndsItsSequences) {
    w->StartSequence(w->WaitOneSecond());
    engine.Destroy(w->Object());
    Frames(100);
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

// Whichever hook starts it, a wait of one second begun in frame N ends in frame N + 60.
TEST_F(Fixture, AWaitBegunInAnyHookEndsSixtyFramesLater) {
    for (const char* hook : {"fixed", "update", "late"}) {
        auto* h = engine.CreateObject(hook)->AddComponent<HookWaiter>();
        h->hook = hook;
        h->frame = engine.FrameCount() + 5;
        Frames(5 + 61);
        std::string n = std::to_string(h->frame), n60 = std::to_string(h->frame + 60);
        EXPECT_EQ(h->log, (std::vector<std::string>{"begin@" + n, "end@" + n60})) << hook;
        engine.Destroy(h->Object());
    }
}

TEST_F(Fixture, ALoopWhileLessThanSomeSecondsRunsTheirWholeFrames) {
    for (double seconds : {1.0, 2.0, 3.0}) {
        auto* loop = engine.CreateObject("loop")->AddComponent<TimedLoop>();
        loop->StartSequence(loop->Loop(seconds));
        Frames(200);
        EXPECT_EQ(loop->frames, static_cast<int>(seconds * 60)) << seconds;
        engine.Destroy(loop->Object());
    }
}
