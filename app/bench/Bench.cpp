#include "app/bench/Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.h"

namespace {
std::vector<BenchScenario>& Scenarios() {
    static std::vector<BenchScenario> all;
    return all;
}
}  // namespace

BenchRegistrar::BenchRegistrar(BenchScenario s) {
    auto& all = Scenarios();
    all.push_back(std::move(s));
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.name < b.name; });
}

const std::vector<BenchScenario>& BenchScenarios() {
    return Scenarios();
}

BenchFigures Summarise(std::vector<double> samples) {
    BenchFigures f;
    if (samples.empty()) return f;
    std::sort(samples.begin(), samples.end());
    size_t n = samples.size();
    f.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Nearest rank: the smallest sample with at least 95% of them at or below it.
    size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    f.p95 = samples[std::max<size_t>(rank, 1) - 1];
    return f;
}

BenchFigures MeasureFrames(Engine& engine, int warmup, int frames) {
    return MeasureLoop([&engine] { engine.RunFrame(); }, warmup, frames);
}

BenchFigures MeasureLoop(const std::function<void()>& frame, int warmup, int frames) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < warmup; ++i) frame();
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(frames));
    uint64_t before = AllocationCount();
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        frame();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // reserve() above made the samples vector's one allocation before counting began.
    uint64_t allocations = AllocationCount() - before;
    BenchFigures f = Summarise(std::move(samples));
    f.allocationsPerFrame = frames > 0 ? (allocations + static_cast<uint64_t>(frames) - 1) /
                                             static_cast<uint64_t>(frames)
                                       : 0;
    return f;
}

void PrintFigures(const std::string& name, const BenchFigures& f) {
    std::printf("%s fruitbear %.1f %.1f\n", name.c_str(), f.median, f.p95);
    std::printf("%s allocs/frame %llu\n", name.c_str(),
                static_cast<unsigned long long>(f.allocationsPerFrame));
    std::fflush(stdout);
}
