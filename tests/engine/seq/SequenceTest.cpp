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
    Sequence AwaitOther(SequenceHandle other) {
        co_await other;
        log.push_back("after@" + std::to_string(Engine::Get().FrameCount()));
    }
    CallbackList<> ping;
    Sequence AwaitPing() {
        co_await NextInvoke(ping);
        log.push_back("ping@" + std::to_string(Engine::Get().FrameCount()));
    }
    // Switches its own owner off (or destroys it) in its second step.
    Sequence EndOwner(bool destroy) {
        co_await NextFrame();
        log.push_back("step");
        if (destroy)
            Engine::Get().Destroy(Object());
        else
            Object()->SetActive(false);
        co_await NextFrame();
        log.push_back("after");
    }
    // In its second step, stops another's sequences.
    Sequence StopOthers(Waiter* other) {
        co_await NextFrame();
        other->StopSequences();
    }
    // From frame `from` on, waits `seconds`.
    Sequence WaitFrom(std::string name, unsigned long long from, double seconds) {
        while (Engine::Get().FrameCount() < from) co_await NextFrame();
        co_await WaitSeconds(seconds);
        log.push_back(name + "@" + std::to_string(Engine::Get().FrameCount()));
    }
    // A zero wait taken in the sequence pass.
    Sequence ZeroWaitInThePass() {
        co_await NextFrame();
        log.push_back("set@" + std::to_string(Engine::Get().FrameCount()));
        co_await WaitSeconds(0);
        log.push_back("fired@" + std::to_string(Engine::Get().FrameCount()));
    }
};
REGISTER_COMPONENT(Waiter, SceneComponent) {}

// Starts a one-second wait from its start hook and from a press on its object.
class StartAndPressWaiter : public Waiter {
public:
    COMPONENT_TYPE(StartAndPressWaiter)
    void Start() override { StartSequence(WaitOneSecond()); }
    void OnPressed() override { StartSequence(WaitOneSecond()); }
};
REGISTER_COMPONENT(StartAndPressWaiter, Waiter) {}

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

// Stopping reaches the owner's sequences alone, in records other owners' freed (some still
// filed under the frame their wait would have ended in), and also those due later in the
// sequence pass that stops them.
TEST_F(Fixture, StoppingEndsTheOwnersSequencesAloneAlsoLaterInThePass) {
    Waiter* v = engine.CreateObject("v")->AddComponent<Waiter>();
    Frames(1);
    for (int round = 0; round < 2; ++round) {
        w->StartSequence(w->WaitOneSecond());
        v->StartSequence(v->Named("v" + std::to_string(round)));
        w->StartSequence(w->Frames());
        v->StartSequence(v->WaitOneSecond());
        w->StopSequences();
        EXPECT_EQ(engine.Sequences().RunningCount(), 2u);
        Frames(1);
        w->StartSequence(w->WaitOneSecond());
        v->StopSequences();
        EXPECT_EQ(engine.Sequences().RunningCount(), 1u);
        Frames(60);
        EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
    }
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@1", "frame@1", "begin@2", "end@61",
                                                "begin@62", "frame@62", "begin@63", "end@122"}));
    EXPECT_EQ(v->log, (std::vector<std::string>{"begin@1", "v0", "begin@62", "v1"}));
    auto* stopper = engine.CreateObject("s")->AddComponent<Waiter>();
    stopper->StartSequence(stopper->StopOthers(w));
    w->StartSequence(w->Named("late"));
    Frames(2);
    EXPECT_EQ(w->log.back(), "end@122");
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

// The hooks the per-frame test above leaves out; a contact's is in the physics tests.
TEST_F(Fixture, AWaitBegunAtStartOrOnAPressEndsSixtyFramesLater) {
    auto* h = engine.CreateObject("h")->AddComponent<StartAndPressWaiter>();
    engine.pickObject = [h](Vec2) { return h->Object(); };
    Frames(10);  // Start ran in frame 0
    engine.GetInput().BeginFrame();
    engine.GetInput().PointerPress({1, 1});
    Frames(1);  // the press in frame 10
    engine.GetInput().BeginFrame();
    Frames(70);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin@0", "begin@10", "end@60", "end@70"}));
}

TEST_F(Fixture, AHandleStopsItsOwnSequenceAloneAndTellsWhetherItRuns) {
    SequenceHandle never;
    EXPECT_FALSE(never.IsRunning());
    SequenceHandle wait = w->StartSequence(w->WaitOneSecond());
    SequenceHandle frames = w->StartSequence(w->Frames());
    EXPECT_TRUE(wait.IsRunning());
    wait.Stop();
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_TRUE(frames.IsRunning());
    Frames(100);
    EXPECT_FALSE(frames.IsRunning());  // ended by itself
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0", "frame@0", "frame@1", "frame@2"}));
    // A later sequence in the same slot is not the stopped one.
    SequenceHandle next = w->StartSequence(w->Frames());
    wait.Stop();
    EXPECT_TRUE(next.IsRunning());
}

TEST_F(Fixture, ASequenceAwaitsAnotherAndTheNextInvokeOfACallbackList) {
    SequenceHandle wait = w->StartSequence(w->WaitOneSecond());
    w->StartSequence(w->AwaitOther(wait));
    w->ping.Invoke();  // before the wait began: not awaited
    w->StartSequence(w->AwaitPing());
    Frames(3);
    w->ping.Invoke();
    Frames(100);
    // The awaited end comes in frame 60's pass; the waiter resumes in the next one.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0", "ping@3", "end@60", "after@61"}));
}

TEST_F(Fixture, ASequenceThatEndsItsOwnOwnerTakesNoFurtherStep) {
    for (bool destroy : {false, true}) {
        // Held, so that the destroyed waiter stays readable.
        Ref<Waiter> o = engine.CreateObject("o")->AddComponent<Waiter>();
        o->StartSequence(o->EndOwner(destroy));
        Frames(10);
        EXPECT_EQ(o->log, (std::vector<std::string>{"step"})) << destroy;
        EXPECT_EQ(engine.Sequences().RunningCount(), 0u) << destroy;
    }
}

TEST_F(Fixture, ATimerSetInTheSequencePassNeverFiresInThatFrame) {
    w->StartSequence(w->ZeroWaitInThePass());
    Frames(5);
    EXPECT_EQ(w->log, (std::vector<std::string>{"set@1", "fired@2"}));
}

// Waits that end in one frame resume in start order whenever they began, however long
// they were: a wait of many seconds is filed apart until its frame comes near.
TEST_F(Fixture, WaitsEndingInOneFrameResumeInStartOrderWhateverTheirLength) {
    w->StartSequence(w->WaitFrom("a", 0, 5.0));
    w->StartSequence(w->WaitFrom("b", 200, 100.0 / 60));
    w->StartSequence(w->WaitFrom("c", 299, 0));
    w->StartSequence(w->WaitFrom("d", 0, 5.0));
    w->StartSequence(w->WaitFrom("e", 0, 20.0));
    Frames(1201);
    EXPECT_EQ(w->log, (std::vector<std::string>{"a@300", "b@300", "c@300", "d@300", "e@1200"}));
}

// A wait ends in the first frame whose time reaches its end, also when the frame time
// changes while it runs (the clock is the frame count times the frame time).
TEST(SequenceClock, AFrameTimeChangeMovesTheFrameAWaitEndsIn) {
    struct Case {
        double frameTime;
        std::vector<std::string> log;
    };
    for (const Case& c :
         {Case{1.0 / 30, {"1s@30", "10s@300"}}, Case{1.0 / 120, {"1s@120", "10s@1200"}},
          Case{1.0 / 10, {"1s@30", "10s@100"}}}) {
        Engine e;
        e.NewScene("T");
        auto* waiter = e.CreateObject("w")->AddComponent<Waiter>();
        waiter->StartSequence(waiter->WaitFrom("1s", 0, 1.0));
        waiter->StartSequence(waiter->WaitFrom("10s", 0, 10.0));
        for (int i = 0; i < 30; ++i) e.RunFrame();
        e.frameTime = c.frameTime;
        for (int i = 0; i < 1200; ++i) e.RunFrame();
        EXPECT_EQ(waiter->log, c.log) << c.frameTime;
    }
}

// A stopped wait stays filed until its frame; what starts in its place ends alone. (Begun
// between frames, a wait counts from the last frame's time.)
TEST_F(Fixture, WaitsStoppedAndStartedAgainInOneFrameEndOnceAsTheLastOne) {
    Frames(1);
    for (int i = 0; i < 3; ++i) w->StartSequence(w->WaitOneSecond()).Stop();
    w->StartSequence(w->WaitOneSecond());
    Frames(61);
    EXPECT_EQ(w->log,
              (std::vector<std::string>{"begin@1", "begin@1", "begin@1", "begin@1", "end@60"}));
    EXPECT_EQ(engine.Sequences().RunningCount(), 0u);
}

// Enough waits end in one frame to be sorted by the digits of their start ids, filed in
// an order far from start order, with ids spread over more than one digit.
TEST_F(Fixture, ManyWaitsEndingInOneFrameResumeInStartOrder) {
    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i) {
        std::string name = std::to_string(i);
        int from = 100 + i * 37 % 100;
        w->StartSequence(w->WaitFrom(name, from, (200 - from) / 60.0));
        for (int k = 0; k < 3; ++k) w->StartSequence(w->WaitFrom("never", 0, 1e9));
        expected.push_back(name + "@200");
    }
    Frames(201);
    EXPECT_EQ(w->log, expected);
}
