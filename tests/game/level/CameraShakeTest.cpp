/*
 * Drives the camera shake frame by frame and checks that its tilt stays within the requested
 * amount, dies out to zero and takes in a second request. The fixture runs one frame before each
 * test, and RunShake then steps the engine while the shake reports itself running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"
#include "game/level/CameraShake.h"

namespace {
class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        shake = engine.CreateObject("MainCamera")->AddComponent<CameraShake>();
        engine.RunFrame();
    }
    Vec3 Tilt() const { return shake->Object()->LocalRotation(); }
    // Runs frames while the shake lasts (at most `limit`), keeping the largest tilt seen.
    int RunShake(int limit, float& largest) {
        int frames = 0;
        // The tilt is read before each frame runs, so the first sample is the state ShakeCamera
        // left. Callers take a result equal to `limit` as a shake that did not end.
        for (; shake->IsRunning() && frames < limit; ++frames) {
            largest = std::max({largest, std::fabs(Tilt().x), std::fabs(Tilt().y)});
            EXPECT_EQ(Tilt().z, 0);
            engine.RunFrame();
        }
        return frames;
    }
    Engine engine;
    CameraShake* shake = nullptr;
};
}  // namespace

TEST_F(CameraShakeTest, ShakeFromRestTiltsUpToItsAmountAndSettles) {
    shake->ShakeCamera(2, 0.05f);
    float largest = 0;
    int frames = RunShake(1000, largest);
    ASSERT_LT(frames, 1000);
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, 2);
    EXPECT_LE(shake->shakeDuration, 0.01f);
    EXPECT_EQ(Tilt(), Vec3());
    // Each frame keeps (1 - 1/60) of what is left: 0.05 falls to 0.01 in about 97 frames.
    EXPECT_NEAR(frames, 97, 2);
}

TEST_F(CameraShakeTest, SecondShakeAddsToWhatIsLeftInTheSameSequence) {
    shake->ShakeCamera(2, 0.05f);
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    float amountLeft = shake->shakeAmount;
    float durationLeft = shake->shakeDuration;
    // Counted before the second call, so an unchanged count afterwards shows that no second
    // sequence was started.
    size_t sequences = engine.Sequences().RunningCount();
    shake->ShakeCamera(2, 0.05f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, amountLeft + 2);
    EXPECT_FLOAT_EQ(shake->shakeDuration, durationLeft + 0.05f);
    EXPECT_EQ(engine.Sequences().RunningCount(), sequences);
    float largest = 0;
    ASSERT_LT(RunShake(1000, largest), 1000);
    EXPECT_LE(largest, amountLeft + 2);
    EXPECT_EQ(Tilt(), Vec3());
}
