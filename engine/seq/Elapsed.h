#pragma once

// Frame times are multiples of the frame length, so sums of them are off by rounding
// only; comparisons of game time allow this much.
constexpr double kTimeTolerance = 1e-6;

// Game time summed frame by frame, free of drift: sixty frames of 1/60 reach one second.
// Summed in float they stay below it, and a loop "while below 1 s" would run a frame more.
class Elapsed {
public:
    void Add(double seconds) { _seconds += seconds; }
    float Seconds() const { return static_cast<float>(_seconds); }
    bool Reached(double limit) const { return _seconds + kTimeTolerance >= limit; }

private:
    double _seconds = 0;
};
