#pragma once
#include <cstdint>

#include "engine/math/Vec.h"

// The one seeded random source. Its own generator and conversions, so that a seed
// gives the same numbers with any standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Both ends included.
    float Range(float min, float max);
    // Upper end excluded; returns min when max <= min.
    int Range(int min, int max);
    float Value() { return Range(0.0f, 1.0f); }
    Vec3 InsideUnitSphere();

private:
    uint64_t _state = 0;
};
