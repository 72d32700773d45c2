// S2: 10,000 components each looping a sequence that waits a random 0.5-2.5 s of game time.
#include <chrono>
#include <cstdio>
#include <queue>
#include <vector>

#include "app/bench/Bench.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Engine.h"

class BenchWaiter : public SceneComponent {
public:
    COMPONENT_TYPE(BenchWaiter)
    int counter = 0;
    void Start() override { StartSequence(_Loop()); }

private:
    Sequence _Loop() {
        for (;;) {
            co_await WaitSeconds(Engine::Get().Rand().Range(0.5f, 2.5f));
            ++counter;
        }
    }
};

REGISTER_COMPONENT(BenchWaiter, SceneComponent) {
    t.Field("counter", &BenchWaiter::counter);
}

namespace {
constexpr int kWaiters = 10000;
// Waits last up to 150 frames: warm up over two of them so the timer heap and the
// scheduler's lists have reached their working size.
constexpr int kWarmup = 300;

struct Timer {
    double wake;
    int index;
    bool operator>(const Timer& o) const { return wake > o.wake; }
};

// The same work without the engine: a timer heap and a counter per waiter.
BenchFigures RunBaseline() {
    Random random(1);
    std::vector<Timer> storage;
    storage.reserve(kWaiters + 1);
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> heap(std::greater<Timer>(),
                                                                             std::move(storage));
    std::vector<int> counters(kWaiters);
    for (int i = 0; i < kWaiters; ++i) heap.push({random.Range(0.5f, 2.5f), i});
    const double dt = 1.0 / 60.0;
    long long frame = 0;
    auto figures = MeasureLoop(
        [&] {
            double now = static_cast<double>(++frame) * dt;
            while (heap.top().wake <= now) {
                Timer t = heap.top();
                heap.pop();
                ++counters[static_cast<size_t>(t.index)];
                heap.push({now + random.Range(0.5f, 2.5f), t.index});
            }
        },
        kWarmup);
    PrintFigures("S2-baseline", figures);
    if (counters[0] == 0) figures.median = 0;  // reading the counters keeps the loop
    return figures;
}

int RunS2() {
    BenchFigures engineFigures;
    {
        Engine engine;
        engine.NewScene("S2");
        for (int i = 0; i < kWaiters; ++i)
            engine.CreateObject("Waiter")->AddComponent<BenchWaiter>();
        engineFigures = MeasureFrames(engine, kWarmup);
        PrintFigures("S2", engineFigures);
        // Replacing the scene ends every waiter's sequence, one component at a time.
        auto t0 = std::chrono::steady_clock::now();
        engine.NewScene("Empty");
        auto t1 = std::chrono::steady_clock::now();
        std::printf("S2-free ms %.2f\n",
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    BenchFigures baseline = RunBaseline();
    PrintRatio("S2/S2-baseline", engineFigures, baseline);
    return baseline.median > 0 ? 0 : 1;
}

BenchRegistrar g_s2({"S2", "10,000 sequences waiting random game-time seconds", RunS2});
}  // namespace
