/*
 * Collects benchmark scenarios, times their frames and prints the figures. Registrars fill one
 * shared list, which is kept sorted by name. A measurement runs untimed warm-up steps, times each
 * later step with a steady clock, reduces the samples to a median and 95th percentile, and takes
 * allocations as the difference between two readings of a process-wide counter. The soak run
 * applies the same summary to ten-minute blocks and judges the last against the second.
 */
#include "app/bench/Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/scene/Engine.h"

namespace {
// A function-local static is built on first use, so registrars in other files can run before this
// file's own statics are initialised.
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
    // An even count averages the two middle samples: with 4 samples, those at indexes 1 and 2.
    f.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Nearest rank: the smallest sample with at least 95% of them at or below it.
    size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    // Ten samples give rank ceil(9.5) = 10, so index 9, the largest.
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
    f.CountAllocations(allocations, frames);
    return f;
}

void BenchFigures::CountAllocations(uint64_t count, int frames) {
    allocations = count;
    measuredFrames = frames;
    uint64_t n = frames > 0 ? static_cast<uint64_t>(frames) : 0;
    // Rounds up in integers: 601 allocations in 600 frames give (601 + 599) / 600 = 2, and a
    // single one still shows as 1.
    allocationsPerFrame = n ? (count + n - 1) / n : 0;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

namespace {
constexpr int kSoakBlockMinutes = 10;
constexpr double kSoakTolerance = 0.10;

struct SoakBlock {
    BenchFigures frames;
    long residentKb = 0;
};

// Only growth counts: a last block faster or smaller than the second passes.
bool WithinTolerance(double last, double second) {
    return last <= second * (1 + kSoakTolerance);
}
}  // namespace

int RunSoak(const std::string& name, int minutes, const std::function<void(int frame)>& frame) {
    using Clock = std::chrono::steady_clock;
    // Minutes of game time at 60 frames a second: 36,000 frames a block.
    const int blockFrames = kSoakBlockMinutes * 60 * 60;
    std::vector<SoakBlock> blocks;
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(blockFrames));
    for (int n = 0; n < minutes * 60 * 60; ++n) {
        auto start = Clock::now();
        frame(n);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        // Only full blocks are summarised, so a 25-minute run yields two and its last five minutes
        // are dropped.
        if (static_cast<int>(samples.size()) < blockFrames) continue;
        // Summarise() sorts its own copy, so clear() leaves this vector's capacity for the next
        // block.
        blocks.push_back({Summarise(samples), ResidentKilobytes()});
        samples.clear();
        const SoakBlock& b = blocks.back();
        std::printf("%s %3d min frame_us %.1f %.1f rss_mb %.1f\n", name.c_str(),
                    static_cast<int>(blocks.size()) * kSoakBlockMinutes, b.frames.median,
                    b.frames.p95, static_cast<double>(b.residentKb) / 1024);
        std::fflush(stdout);
    }
    // With fewer than three blocks there is no later block to compare with the second, so the run
    // passes without a verdict.
    if (blocks.size() < 3) return 0;
    const SoakBlock &second = blocks[1], &last = blocks.back();
    bool flat = WithinTolerance(last.frames.median, second.frames.median) &&
                WithinTolerance(static_cast<double>(last.residentKb),
                                static_cast<double>(second.residentKb));
    std::printf("%s fruitbear %.1f %.1f\n", name.c_str(), last.frames.median, last.frames.p95);
    std::printf("%s %s: last/second frame %.2f, memory %.2f\n", name.c_str(),
                flat ? "flat" : "NOT FLAT", last.frames.median / second.frames.median,
                static_cast<double>(last.residentKb) / static_cast<double>(second.residentKb));
    return flat ? 0 : 1;
}

void PrintRatio(const std::string& name, const BenchFigures& f, const BenchFigures& baseline) {
    // A zero baseline median prints 0.00 instead of dividing by zero.
    std::printf("%s ratio %.2f\n", name.c_str(),
                baseline.median > 0 ? f.median / baseline.median : 0.0);
    std::fflush(stdout);
}

void PrintFigures(const std::string& name, const BenchFigures& f) {
    std::printf("%s fruitbear %.1f %.1f\n", name.c_str(), f.median, f.p95);
    std::printf("%s allocs/frame %llu\n", name.c_str(),
                static_cast<unsigned long long>(f.allocationsPerFrame));
    // Figures that come straight from Summarise() carry no allocation count, so this line is left
    // out for them.
    if (f.measuredFrames > 0)
        std::printf("%s allocs %llu in %d frames\n", name.c_str(),
                    static_cast<unsigned long long>(f.allocations), f.measuredFrames);
    std::fflush(stdout);
}
