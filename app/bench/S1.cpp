// S1: 10,000 objects whose component adds the frame time to a field every frame.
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

int RunS1() {
    {
        Engine engine;
        engine.NewScene("S1");
        for (int i = 0; i < kObjects; ++i)
            engine.CreateObject("Accumulator")->AddComponent<BenchAccumulator>();
        PrintFigures("S1", MeasureFrames(engine));
    }
    std::vector<PlainAccumulator> plain(kObjects);
    const float dt = 1.0f / 60.0f;
    auto baseline = MeasureLoop([&] {
        for (auto& p : plain) p.total += dt;
    });
    PrintFigures("S1-baseline", baseline);
    // Reading the totals keeps the loop from being optimised away.
    return plain[kObjects / 2].total > 0 ? 0 : 1;
}

BenchRegistrar g_s1({"S1", "10,000 objects, one per-frame hook each", RunS1});
}  // namespace
