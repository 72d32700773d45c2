/*
 * Advances one 64-bit state by a fixed step and mixes it into each output. The conversions all
 * draw from Next(), so a result depends on the seed and the draws made since.
 */
#include "engine/platform/Random.h"

void Random::Seed(uint64_t seed) {
    _state = seed;
}

uint64_t Random::Next() {
    // splitmix64
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Range(float min, float max) {
    constexpr uint64_t kSteps = (1u << 24) - 1;
    // The top 24 bits, 0 to 16777215, are exact in a float, so u reaches both 0 and 1.
    float u = static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
    return min + (max - min) * u;
}

int Random::Range(int min, int max) {
    // Returns without drawing, so later numbers do not shift.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
