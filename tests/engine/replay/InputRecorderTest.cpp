/*
 * Records pointer and key events at whole frame times, reads the file back through the script
 * parser and checks that each event falls in the frame it was recorded in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/InputRecorder.h"
#include "engine/replay/InputScript.h"

TEST(InputRecorderTest, RecordingReplaysInTheSameFrames) {
    auto path = std::filesystem::temp_directory_path() / "fb_record_test.input";
    const double dt = 1.0 / 60.0;
    {
        // The block ends the recorder's life before the file is opened for reading.
        InputRecorder r;
        ASSERT_TRUE(r.Open(path.string()));
        r.PointerMove(1 * dt, Vec2(5, 5));  // not held: not recorded
        r.PointerDown(59 * dt, Vec2(100.4f, 200.6f));
        r.PointerMove(60 * dt, Vec2(110, 210));
        r.PointerUp(61 * dt);
        r.KeyDown(120 * dt, Key::Space);
        r.KeyUp(121 * dt, Key::Space);
    }
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    InputScript s;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text.str(), "rec", s, error)) << error;
    ASSERT_EQ(s.lines.size(), 5u);
    EXPECT_EQ(s.lines[0].action, ScriptLine::Action::Down);
    // Positions are written as whole pixels, rounded to the nearest: 100.4 becomes 100 and 200.6
    // becomes 201.
    EXPECT_EQ(s.lines[0].target.xy, Vec2(100, 201));
    EXPECT_EQ(s.lines[1].action, ScriptLine::Action::Move);
    EXPECT_EQ(s.lines[4].action, ScriptLine::Action::KeyUp);
    const long long frames[] = {59, 60, 61, 120, 121};
    // Written times must not round up past their frame: 59/60 s written as 0.9834 would give
    // 59.004 and so frame 60. The 1e-9 absorbs only floating-point noise in the division.
    for (size_t i = 0; i < 5; ++i) {
        // The line applies in the first frame whose time is at or past it.
        long long f = static_cast<long long>(std::ceil(s.lines[i].time / dt - 1e-9));
        EXPECT_EQ(f, frames[i]) << i;
    }
    std::filesystem::remove(path);
}
