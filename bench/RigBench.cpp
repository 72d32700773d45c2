// 200 rigs of 30 bones, each looping an animation that keys every bone and fires events.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/rig/RigAnimation.h"
#include "engine/rig/RigLoader.h"
#include "engine/scene/Engine.h"

namespace {
constexpr int kRigs = 200;
constexpr int kBones = 30;

std::string Named(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

// The loop starts at 1, so b0 is only the root: it has no shape and no timeline, and the other 29
// bones are keyed.
std::string BenchRigText() {
    std::string bones = R"({"name": "b0"})";
    std::string shapes, timelines;
    for (int i = 1; i < kBones; ++i) {
        std::string n = Named("b", i);
        // A binary tree: b1 and b2 hang under b0, b3 and b4 under b1. The parent's number is
        // always lower, so it is listed before its children.
        std::string parent = Named("b", (i - 1) / 2);
        bones +=
            R"(, {"name": ")" + n + R"(", "parent": ")" + parent + R"(", "x": 0.3, "length": 0.3})";
        // Odd bones get ellipses and even ones rounded rectangles, 15 and 14 in all, spread over
        // five order values. This list starts empty, unlike bones, so the comma is skipped for i =
        // 1.
        shapes += std::string(i > 1 ? ", " : "") + R"({"bone": ")" + n +
                  (i % 2 ? R"(", "type": "ellipse", "radii": [0.15, 0.08])"
                         : R"(", "type": "rounded-rect", "size": [0.3, 0.1], "radius": 0.04)") +
                  R"(, "color": [0.5, 0.3, 0.2], "order": )" + std::to_string(i % 5) + "}";
        // The first and last keys hold equal values, so the pose does not jump when the loop wraps
        // at 0.8 s.
        timelines += std::string(i > 1 ? ", " : "") + "\"" + n + R"(": {"rotate": [
            {"time": 0, "value": 0}, {"time": 0.2, "value": 20}, {"time": 0.4, "value": -10},
            {"time": 0.6, "value": 15}, {"time": 0.8, "value": 0}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0.02, "y": 0.05},
                          {"time": 0.8, "x": 0, "y": 0}]})";
    }
    // Two events in each 0.8 s pass, which is 48 steps of 1/60 s, make about 8.3 events a step
    // over 200 rigs.
    return R"({"format": 1, "bones": [)" + bones + R"(], "shapes": [)" + shapes +
           R"(], "animations": {"walk": {"bones": {)" + timelines + R"(},
             "events": [{"time": 0.2, "name": "footstep"}, {"time": 0.6, "name": "footstep2"}]}}})";
}

class EventCounter : public SceneComponent {
public:
    COMPONENT_TYPE(EventCounter)
    long events = 0;
    long completions = 0;
    void OnEvent(AnimationEntry*, RigEvent*) { ++events; }
    void OnComplete(AnimationEntry*) { ++completions; }
};
REGISTER_COMPONENT(EventCounter, SceneComponent) {}

// The raw pointers belong to objects in the engine's scene and are valid only while the engine
// lives. The engine is declared first, so it is destroyed last.
struct RigCrowd {
    Engine engine;
    std::vector<RigAnimation*> rigs;
    EventCounter* counter = nullptr;

    RigCrowd() {
        std::string error;
        // Parsed once and shared by all the rigs. A parse error throws, since there would be
        // nothing to measure.
        std::shared_ptr<const RigData> data =
            RigLoader::Parse(BenchRigText(), "rigs/Bench.json", error);
        if (!data) throw std::runtime_error(error);
        engine.NewScene("Bench");
        counter = engine.CreateObject("Counter")->AddComponent<EventCounter>();
        for (int i = 0; i < kRigs; ++i) {
            SceneObject* o = engine.CreateObject(Named("Rig", i));
            o->SetPosition({i * 0.1f, 0, 0});
            auto* r = o->AddComponent<RigAnimation>();
            // The data must be in place before SetAnimation names "walk", which is defined only
            // there.
            r->rig.asset = data;
            r->State()->event.Add(counter, &EventCounter::OnEvent);
            r->State()->complete.Add(counter, &EventCounter::OnComplete);
            r->State()->SetAnimation(0, "walk", true);
            r->Advance(i * 0.013f);  // spread the phases so events fall in many frames
            rigs.push_back(r);
        }
    }
};

// The crowd is built outside the timed loop, and one iteration advances every rig by one 60 Hz
// frame.
void BM_AdvanceRigs(benchmark::State& state) {
    RigCrowd crowd;
    for (auto _ : state)
        for (RigAnimation* r : crowd.rigs) r->AdvanceAnimation(1.0f / 60);
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(crowd.counter->events) / state.iterations());
}
BENCHMARK(BM_AdvanceRigs)->Unit(benchmark::kMicrosecond);

// Adds Submit to the work of BM_AdvanceRigs, so the difference between the two is the cost of
// filling the list; nothing renders it. Without the Clear the list would grow by 200 rigs on every
// iteration.
void BM_AdvanceAndDrawRigs(benchmark::State& state) {
    RigCrowd crowd;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (RigAnimation* r : crowd.rigs) {
            r->AdvanceAnimation(1.0f / 60);
            r->Submit(list);
        }
    }
}
BENCHMARK(BM_AdvanceAndDrawRigs)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
