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
    // The raw count behind it: a rounded 1 may be one allocation or hundreds.
    uint64_t allocations = 0;
    int measuredFrames = 0;
    void CountAllocations(uint64_t count, int frames);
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
// "NAME ratio R": the scenario's median over its baseline's, measured in the same run.
void PrintRatio(const std::string& name, const BenchFigures& f, const BenchFigures& baseline);
// Resident memory of this process in kilobytes (-1 where the system does not tell).
long ResidentKilobytes();

// A long run of `minutes` of game time at 60 frames a second: `frame(n)` feeds frame n's
// input and runs it. Prints the frame time (median and 95th percentile, microseconds) and
// the resident memory of every ten minutes, then whether the run stayed flat: the last
// ten minutes within 10% of the second ten (the first holds the warm-up). Returns 0, or 1
// when it did not stay flat.
int RunSoak(const std::string& name, int minutes, const std::function<void(int frame)>& frame);
