/*
 * Tests input scripts from text to effect. The parser tests check single lines, whole texts and
 * the errors that name file and line. The player tests then feed parsed scripts into an Input
 * frame by frame, without running the engine: time is just the frame counter times the engine's
 * frame time. Targets given as objects or world points become pixels through the shared
 * ScreenMapper, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Trace.h"
#include "engine/replay/InputScript.h"
#include "engine/scene/Engine.h"

using A = ScriptLine::Action;
using K = ScriptTarget::Kind;

namespace {
// One script line and what it should parse to. Fields that an action does not use hold fillers,
// such as Key::Space on pointer lines.
struct GoodLine {
    const char* text;
    double time;
    A action;
    K kind;
    Vec2 xy;
    const char* object;
    Vec2 offset;
    double seconds;
    Key key;
};
}  // namespace

// For an object target the count of trailing numbers decides their meaning. A glide takes either
// the seconds alone (0.8) or an offset and then the seconds (1 2 0.25); a tap takes nothing or an
// offset of two numbers.
TEST(InputScriptParse, ReadsEveryActionAndTargetForm) {
    const GoodLine cases[] = {
        {"2.0  down obj FruitButton", 2.0, A::Down, K::Obj, {}, "FruitButton", {}, 0, Key::Space},
        {"2 glide obj Bear 0.8", 2, A::Glide, K::Obj, {}, "Bear", {}, 0.8, Key::Space},
        {"2.9  glide world 12 -2 1.5", 2.9, A::Glide, K::World, {12, -2}, "", {}, 1.5, Key::Space},
        {"1 move px 640 360  # centre", 1, A::Move, K::Px, {640, 360}, "", {}, 0, Key::Space},
        {"1 tap obj Lizard 0.5 -1", 1, A::Tap, K::Obj, {}, "Lizard", {0.5f, -1}, 0, Key::Space},
        {"1 glide obj Bear 1 2 0.25", 1, A::Glide, K::Obj, {}, "Bear", {1, 2}, 0.25, Key::Space},
        {"6.0  up", 6, A::Up, K::Px, {}, "", {}, 0, Key::Space},
        {"0 key space", 0, A::Key, K::Px, {}, "", {}, 0, Key::Space},
        {"0 keydown left", 0, A::KeyDown, K::Px, {}, "", {}, 0, Key::Left},
        {"0 keyup 7", 0, A::KeyUp, K::Px, {}, "", {}, 0, Key::Num7},
        {"3 key escape", 3, A::Key, K::Px, {}, "", {}, 0, Key::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptLine l;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(c.text, l, error)) << error;
        EXPECT_DOUBLE_EQ(l.time, c.time);
        EXPECT_EQ(l.action, c.action);
        // Only these actions carry a target; for the others the table's target columns are
        // fillers.
        if (c.action == A::Down || c.action == A::Move || c.action == A::Glide ||
            c.action == A::Tap) {
            EXPECT_EQ(l.target.kind, c.kind);
            EXPECT_EQ(l.target.xy, c.xy);
            EXPECT_EQ(l.target.object, c.object);
            EXPECT_EQ(l.target.offset, c.offset);
        }
        EXPECT_DOUBLE_EQ(l.seconds, c.seconds);
        if (c.action == A::Key || c.action == A::KeyDown || c.action == A::KeyUp) {
            EXPECT_EQ(l.key, c.key);
        }
    }
}

// Among these are number counts that fit no form: a tap on an object with one number is half an
// offset, and a glide with two is an offset without its seconds.
TEST(InputScriptParse, BadLinesNameFileAndLine) {
    const char* bad[] = {
        "1 jump",          "x down px 1 2",  "1 down",
        "1 down px 1",     "1 down px 1 y",  "1 down screen 1 2",
        "1 down obj",      "1 glide px 1 2", "1 glide obj B -1",
        "1 up now",        "1 key enter",    "1 key",
        "1 tap obj B 1",   "-1 up",          "1 glide obj B 1 2",
        "1 move px 1 2 3", "down px 1 2",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        InputScript s;
        std::string error;
        std::string text = "# header\n\n0 up\n" + std::string(line) + "\n";
        EXPECT_FALSE(ParseInputScript(text, "demo.input", s, error));
        // rfind from position 0 can match only at the start, so this checks that the error begins
        // with the file and line.
        EXPECT_EQ(error.rfind("demo.input:4: ", 0), 0u) << error;
    }
}

TEST(InputScriptParse, SkipsCommentsAndBlankLinesAndOrdersByTime) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# c\n\n   \n2 up\n1 key space # inline\n1 up\n", "f", s, error));
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].line, 5);
    EXPECT_EQ(s.lines[1].line, 6);
    EXPECT_EQ(s.lines[2].line, 4);
}

TEST(InputScriptParse, SkipsALeadingByteOrderMarkButNoOtherStrayBytes) {
    InputScript s;
    std::string error;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the 1 of 1.5 would become part of it.
    ASSERT_TRUE(
        ParseInputScript("\xEF\xBB\xBF"
                         "1.5 up\n",
                         "f", s, error))
        << error;
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(s.lines[0].time, 1.5);
    // The mark is skipped only at the very start of the text; before a later line it makes that
    // line an error.
    EXPECT_FALSE(
        ParseInputScript("1 up\n\xEF\xBB\xBF"
                         "2 up\n",
                         "f", s, error));
    EXPECT_NE(error.find("f:2"), std::string::npos) << error;
}

TEST(InputScriptLoad, AFolderIsNoScript) {
    InputScript s;
    std::string error;
    auto dir = std::filesystem::temp_directory_path() / "fb_input_dir";
    std::filesystem::create_directories(dir);
    // On some platforms a folder opens as a stream and fails only when read, so a successful open
    // alone does not prove there is a script.
    EXPECT_FALSE(LoadInputScript(dir.string(), s, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

namespace {
// Holds the engine, the input and the frame counter that a player test shares between its calls to
// Frame.
class InputPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.NewScene("Test"); }
    // The mapper is global and tests give it lambdas, one of which holds a pointer into this
    // fixture's engine. Resetting it here drops them before the engine is destroyed and before the
    // next test starts.
    void TearDown() override { ScreenMapper::Current() = ScreenMapper(); }
    InputPlayer Player(const std::string& text) {
        InputScript s;
        std::string error;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(ParseInputScript(text, "t.input", s, error)) << error;
        return InputPlayer(std::move(s));
    }
    // Feeds frame `f` the way the app does, before the engine runs it.
    bool Frame(InputPlayer& p, std::string& error) {
        // Starts a new input frame first, so that presses and releases reported for the last frame
        // do not show up in this one.
        input.BeginFrame();
        bool ok = p.Apply(frame, static_cast<double>(frame) * engine.frameTime, input, error);
        // Counts on even when Apply fails, so a test that starts a second player has to set the
        // frame back itself.
        ++frame;
        return ok;
    }
    Engine engine;
    Input input;
    unsigned long long frame = 0;
};
}  // namespace

TEST_F(InputPlayerTest, TapIsDownThisFrameUpTheNext) {
    auto p = Player("0.05 tap px 100 200\n");
    std::string error;
    auto tracePath = std::filesystem::temp_directory_path() / "fb_player_trace.jsonl";
    Trace::Open(tracePath.string());
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(Frame(p, error));
        EXPECT_FALSE(input.PointerDown());
    }
    ASSERT_TRUE(Frame(p, error));  // frame 3 is the first at or past 0.05
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
    ASSERT_TRUE(Frame(p, error));
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(p.Finished());
    // Closed before reading, so that the trace is complete in the file.
    Trace::Close();
    std::ifstream in(tracePath);
    std::string line;
    std::getline(in, line);
    // The first line of the trace already belongs to frame 3, so the frames before it wrote
    // nothing. It names the script line and its action.
    EXPECT_EQ(line, "{\"f\":3,\"t\":0.0500,\"ev\":\"input\",\"line\":1,\"action\":\"tap\"}");
    std::filesystem::remove(tracePath);
}

TEST_F(InputPlayerTest, KeyIsDownThisFrameUpTheNextAndHoldsWithKeydown) {
    auto p = Player("0 key space\n0 keydown right\n0.1 keyup right\n");
    std::string error;
    ASSERT_TRUE(Frame(p, error));
    EXPECT_TRUE(input.KeyDown(Key::Space));
    EXPECT_TRUE(input.KeyHeld(Key::Right));
    ASSERT_TRUE(Frame(p, error));
    EXPECT_TRUE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_TRUE(input.KeyHeld(Key::Right));
    // Runs frames 2 to 5; the last is at about 0.083 s, still before the keyup at 0.1 s.
    for (int f = 2; f < 6; ++f) ASSERT_TRUE(Frame(p, error));
    EXPECT_TRUE(input.KeyHeld(Key::Right));
    ASSERT_TRUE(Frame(p, error));  // frame 6: 0.1 s
    EXPECT_TRUE(input.KeyUp(Key::Right));
}

TEST_F(InputPlayerTest, GlideStepsOncePerFrameAndKeepsTheButton) {
    auto p = Player("0 down px 0 0\n0 glide px 100 50 0.0667\n");
    std::string error;
    // 0.0667 s is slightly more than four frames, yet the glide takes exactly four equal steps of
    // (25, 12.5). Plain interpolation by time would be at 99.95 in frame 4, outside the tolerance.
    // Both lines start in frame 0, the down first, so the glide sets out from (0, 0). The last
    // entry shows that the pointer then stays put with the button held.
    Vec2 expected[] = {{0, 0}, {25, 12.5f}, {50, 25}, {75, 37.5f}, {100, 50}, {100, 50}};
    for (Vec2 e : expected) {
        ASSERT_TRUE(Frame(p, error));
        EXPECT_NEAR(input.PointerPosition().x, e.x, 1e-3);
        EXPECT_NEAR(input.PointerPosition().y, e.y, 1e-3);
        EXPECT_TRUE(input.PointerHeld());
    }
    EXPECT_TRUE(p.Finished());
}

TEST_F(InputPlayerTest, ObjectAndWorldTargetsGoThroughTheMapper) {
    engine.CreateObject("Bear")->SetPosition(Vec3(2, 3, 0));
    ScreenMapper::Current().worldToScreen = [](Vec3 w) {
        return Vec2(w.x * 10 + 640, 360 - w.y * 10);
    };
    auto p = Player("0 move obj Bear 1 -1\n0.02 move world 1 1\n");
    std::string error;
    ASSERT_TRUE(Frame(p, error));
    // The offset is in world units and is added before mapping: (2 + 1, 3 - 1) = (3, 2), which
    // maps to (30 + 640, 360 - 20).
    EXPECT_EQ(input.PointerPosition(), Vec2(670, 340));
    ASSERT_TRUE(Frame(p, error));
    EXPECT_EQ(input.PointerPosition(), Vec2(670, 340));  // 0.0167 is before 0.02
    ASSERT_TRUE(Frame(p, error));
    // Frame 2, at about 0.033 s, is the first past 0.02 s; world (1, 1) maps to (650, 350).
    EXPECT_EQ(input.PointerPosition(), Vec2(650, 350));
}

TEST_F(InputPlayerTest, ControlsUseTheirCentre) {
    SceneObject* button = engine.CreateObject("MenuButton");
    // A centre returned here is used as the pointer position as it is, in pixels. The empty
    // optional marks an object that is not a control.
    ScreenMapper::Current().controlCenter = [button](SceneObject* o) {
        return o == button ? std::optional<Vec2>(Vec2(300, 400)) : std::nullopt;
    };
    auto p = Player("0 tap obj MenuButton\n");
    std::string error;
    ASSERT_TRUE(Frame(p, error));
    EXPECT_EQ(input.PointerPosition(), Vec2(300, 400));
}

// An inactive object counts as missing, and the error names the object as well as the script's
// file and line.
TEST_F(InputPlayerTest, MissingOrInactiveObjectStopsWithFileAndLine) {
    engine.CreateObject("Hidden")->SetActive(false);
    for (const char* name : {"Nobody", "Hidden"}) {
        auto p = Player("# first\n0 tap obj " + std::string(name) + "\n");
        std::string error;
        // Each name gets a new player, which starts again from frame 0.
        frame = 0;
        EXPECT_FALSE(Frame(p, error));
        EXPECT_EQ(error.rfind("t.input:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(name), std::string::npos);
    }
}
