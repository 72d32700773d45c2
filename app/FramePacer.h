#pragma once

// Turns the real time between display frames into a whole number of fixed game steps, so
// that game time follows the clock whatever the display's rate. The remainder is carried
// over to the next frame; past `kMaxSteps` the rest is dropped, and a machine too slow to
// keep up sees the game slow down instead of spending ever longer catching up.
class FramePacer {
public:
    static constexpr int kMaxSteps = 4;

    explicit FramePacer(double step) : _step(step) {}
    // The steps owed after `elapsed` more seconds of real time (0 to kMaxSteps).
    int Steps(double elapsed);
    // Seconds until the next step is owed.
    double UntilNextStep() const;
    // Forgets the time owed: after a pause the game goes on where it stopped.
    void Reset() { _owed = 0; }

private:
    double _step;
    double _owed = 0;
};
