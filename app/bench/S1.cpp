// S1: 10,000 objects whose component adds the frame time to a field every frame.
#include <memory>
#include <vector>

#include "app/bench/Bench.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Engine.h"

class BenchAccumulator : public SceneComponent {
public:
    COMPONENT_TYPE(BenchAccumulator)
    float total = 0;
    void Update() override { total += Time::DeltaTime(); }
};

REGISTER_COMPONENT(BenchAccumulator, SceneComponent) {
    t.Field("total", &BenchAccumulator::total);
}

namespace {
constexpr int kObjects = 10000;

struct PlainAccumulator {
    float total = 0;
};

// What a plain C++ program would write: heap objects behind a virtual per-frame call.
struct VirtualHook {
    virtual ~VirtualHook() = default;
    virtual void Update(float dt) = 0;
};
struct VirtualAccumulator : VirtualHook {
    float total = 0;
    void Update(float dt) override { total += dt; }
};

int RunS1() {
    BenchFigures engineFigures;
    {
        Engine engine;
        engine.NewScene("S1");
        for (int i = 0; i < kObjects; ++i)
            engine.CreateObject("Accumulator")->AddComponent<BenchAccumulator>();
        engineFigures = MeasureFrames(engine);
        PrintFigures("S1", engineFigures);
    }
    const float dt = 1.0f / 60.0f;
    std::vector<std::unique_ptr<VirtualHook>> hooks;
    for (int i = 0; i < kObjects; ++i) hooks.push_back(std::make_unique<VirtualAccumulator>());
    auto virtualLoop = MeasureLoop([&] {
        for (auto& h : hooks) h->Update(dt);
    });
    PrintFigures("S1-virtual", virtualLoop);
    PrintRatio("S1/S1-virtual", engineFigures, virtualLoop);
    std::vector<PlainAccumulator> plain(kObjects);
    auto baseline = MeasureLoop([&] {
        for (auto& p : plain) p.total += dt;
    });
    PrintFigures("S1-baseline", baseline);
    // Reading the totals keeps the loop from being optimised away.
    return plain[kObjects / 2].total > 0 ? 0 : 1;
}

BenchRegistrar g_s1({"S1", "10,000 objects, one per-frame hook each", RunS1});
}  // namespace
