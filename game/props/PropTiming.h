#pragma once

// The props' countdowns are lowered by the frame time every frame, and a float sum of
// frame times drifts by a few ulps over a second: a countdown within kSlack of zero counts
// as exactly zero, so that a press on the frame a delay runs out is judged the same way
// on every run and at every frame rate.
namespace PropTiming {
constexpr float kSlack = 1e-4f;
// A cooldown that lets the next tap through once it is down to zero.
inline bool Running(float left) {
    return left > kSlack;
}
// A delay that lets the next press through only once it is below zero.
inline bool NotBelowZero(float left) {
    return left >= -kSlack;
}
}  // namespace PropTiming
