#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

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
