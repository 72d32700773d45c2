#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace {
// A display frame a hair shorter than the step still counts as one step: timers jitter,
// and a 60 Hz display must not alternate between 0 and 2 steps at a 1/60 s step.
constexpr double kJitter = 0.1;
}  // namespace

int FramePacer::Steps(double elapsed) {
    _owed += std::max(elapsed, 0.0);
    int steps = static_cast<int>(std::floor(_owed / _step + kJitter));
    if (steps > kMaxSteps) {
        _owed = 0;
        return kMaxSteps;
    }
    // The debt of a step taken early stays owed, so that game time does not drift.
    _owed -= steps * _step;
    return steps;
}

double FramePacer::UntilNextStep() const {
    return std::max(_step * (1 - kJitter) - _owed, 0.0);
}
