#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {
constexpr double kStep = 1.0 / 60;

// Steps over `seconds` of real time shown at `hz` display frames per second.
int StepsOver(double seconds, double hz, std::vector<int>* each = nullptr) {
    FramePacer pacer(kStep);
    int total = 0;
    for (int i = 0; i < static_cast<int>(seconds * hz + 0.5); ++i) {
        int n = pacer.Steps(1 / hz);
        if (each) each->push_back(n);
        total += n;
    }
    return total;
}
}  // namespace

// Game time follows real time on any display rate: 7.5 s are 450 steps at 30, 60 or
// 120 Hz, and at the display's timer jitter (59.9 Hz) within a step.
TEST(FramePacerTest, GameTimeFollowsRealTimeAtAnyDisplayRate) {
    for (double hz : {30.0, 59.9, 60.0, 75.0, 120.0, 144.0}) {
        std::vector<int> each;
        int steps = StepsOver(7.5, hz, &each);
        EXPECT_NEAR(steps, 450, 1) << hz << " Hz";
        for (int n : each) EXPECT_LE(n, hz < 60 ? 2 : 1) << hz << " Hz";
    }
}

TEST(FramePacerTest, ALongStallRunsAtMostFourStepsAndOwesNothingAfter) {
    FramePacer pacer(kStep);
    EXPECT_EQ(pacer.Steps(2.0), FramePacer::kMaxSteps);
    EXPECT_EQ(pacer.Steps(kStep), 1);
    EXPECT_EQ(pacer.Steps(-1.0), 0);  // a clock that steps back owes nothing
}

TEST(FramePacerTest, ResetForgetsTheTimeOwedAndTellsWhenTheNextStepIsDue) {
    FramePacer pacer(kStep);
    EXPECT_EQ(pacer.Steps(kStep * 0.5), 0);
    EXPECT_NEAR(pacer.UntilNextStep(), kStep * 0.4, 1e-9);
    pacer.Reset();
    EXPECT_EQ(pacer.Steps(kStep * 0.5), 0);
    EXPECT_EQ(pacer.Steps(kStep * 0.5), 1);
}
