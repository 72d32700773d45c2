#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;

// `fruitbear --bench NAME` runs one registered scenario headless and prints
// "NAME fruitbear MEDIAN P95" (microseconds, or milliseconds where the scenario says so).
struct BenchFigures {
    double median = 0;
    double p95 = 0;
    uint64_t allocationsPerFrame = 0;  // heap allocations per measured frame, rounded up
};

struct BenchScenario {
    std::string name;
    std::string description;
    // Runs the scenario and prints its own line(s); returns the process exit code.
    std::function<int()> run;
};

// Registers a scenario from a static initialiser in its own file.
struct BenchRegistrar {
    explicit BenchRegistrar(BenchScenario s);
};
const std::vector<BenchScenario>& BenchScenarios();

// 60 warm-up frames, then `frames` measured frames of engine.RunFrame().
BenchFigures MeasureFrames(Engine& engine, int warmup = 60, int frames = 600);
// The same measurement for any per-frame step (the plain-code baselines).
BenchFigures MeasureLoop(const std::function<void()>& frame, int warmup = 60, int frames = 600);
// Median and 95th percentile of samples (any unit).
BenchFigures Summarise(std::vector<double> samples);
// Heap allocations made by this process so far (counted by the executable's operator new).
uint64_t AllocationCount();
void PrintFigures(const std::string& name, const BenchFigures& f);
