/*
 * Turns a text script of timed pointer and key actions into input calls, frame by frame. A line is
 * split into words and read as time, action and arguments; the first bad line stops the parse, and
 * the good ones end up sorted by time. InputPlayer::Apply then runs once a frame: it ends the taps
 * and key strokes of the call before, moves a running glide on, and applies the lines that have
 * come due. Targets are resolved at that moment, not while parsing, through the shared
 * ScreenMapper and the engine's objects.
 */
#include "engine/replay/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/content/ContentFiles.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace {
// Due lines are compared with this slack: frame times are sums of 1/60.
constexpr double kTimeSlack = 1e-9;

// Read in both directions: ReadAction goes from word to action, ActionName from action to word. An
// action without an entry here could not be scripted and would be traced as "?".
const struct {
    const char* name;
    ScriptLine::Action action;
} kActions[] = {{"down", ScriptLine::Action::Down},       {"move", ScriptLine::Action::Move},
                {"glide", ScriptLine::Action::Glide},     {"up", ScriptLine::Action::Up},
                {"tap", ScriptLine::Action::Tap},         {"key", ScriptLine::Action::Key},
                {"keydown", ScriptLine::Action::KeyDown}, {"keyup", ScriptLine::Action::KeyUp}};

// The whole word must be a finite number: "1.5s" fails because strtod stops before the end, and
// "inf" fails the isfinite test. `out` may be overwritten even when the result is false.
bool ReadNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool ReadPair(const std::vector<std::string>& w, size_t at, Vec2& out) {
    double x = 0, y = 0;
    if (at + 1 >= w.size() || !ReadNumber(w[at], x) || !ReadNumber(w[at + 1], y)) return false;
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Reads a TARGET starting at w[at]; `used` is how many words it took. `after` words
// belong to the action behind the target (a glide's seconds), so an object's offset is
// only read when two more numbers come before them.
bool ReadTarget(const std::vector<std::string>& w, size_t at, size_t after, ScriptTarget& t,
                size_t& used, std::string& error) {
    if (at >= w.size())
        return error = "missing target (px X Y, world X Y or obj NAME [DX DY])", false;
    const std::string& kind = w[at];
    if (kind == "px" || kind == "world") {
        t.kind = kind == "px" ? ScriptTarget::Kind::Px : ScriptTarget::Kind::World;
        used = 3;
        if (ReadPair(w, at + 1, t.xy)) return true;
        return error = kind + " needs two numbers", false;
    }
    if (kind == "obj") {
        t.kind = ScriptTarget::Kind::Obj;
        if (at + 1 >= w.size()) return error = "obj needs an object name", false;
        t.object = w[at + 1];
        used = 2;
        // "2 glide obj door 0.5" has 5 words, fewer than 2 + 4 + 1, so 0.5 is left for the
        // duration. "2 glide obj door 10 0 0.5" has 7, so (10, 0) is read as the offset and 0.5
        // remains.
        if (w.size() >= at + 4 + after) {
            if (!ReadPair(w, at + 2, t.offset))
                return error = "obj offset needs two numbers", false;
            used = 4;
        }
        return true;
    }
    return error = "unknown target \"" + kind + "\" (px, world or obj)", false;
}

std::vector<std::string> Words(const std::string& text) {
    // Without a '#', find gives npos and substr keeps the whole text. The cut comes before the
    // split, so a name cannot hold a '#', nor can it hold blanks.
    std::string body = text.substr(0, text.find('#'));
    std::istringstream in(body);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

bool ReadAction(const std::string& word, ScriptLine::Action& out) {
    for (auto& a : kActions)
        if (word == a.name) return out = a.action, true;
    return false;
}

bool ReadArguments(const std::vector<std::string>& w, ScriptLine& out, std::string& error) {
    using A = ScriptLine::Action;
    size_t used = 0;
    switch (out.action) {
        case A::Up:
            break;
        case A::Key:
        case A::KeyDown:
        case A::KeyUp:
            if (w.size() < 3 || !KeyFromName(w[2], out.key))
                return error = "expected a key name (space, left, right, up, down, escape, 0-9)",
                       false;
            used = 1;
            break;
        default:
            if (!ReadTarget(w, 2, out.action == A::Glide ? 1 : 0, out.target, used, error))
                return false;
            if (out.action == A::Glide) {
                if (2 + used >= w.size() || !ReadNumber(w[2 + used], out.seconds) ||
                    out.seconds < 0)
                    return error = "glide needs a duration in seconds after its target", false;
                ++used;
            }
    }
    // `used` counts the words taken after the time and the action, so w[2 + used] is the first one
    // nobody read. Leftovers are an error rather than ignored, which catches an offset with one
    // number missing.
    if (2 + used < w.size()) return error = "unexpected \"" + w[2 + used] + "\"", false;
    return true;
}
}  // namespace

const char* ActionName(ScriptLine::Action a) {
    for (auto& e : kActions)
        if (e.action == a) return e.name;
    return "?";
}

bool ParseScriptLine(const std::string& text, ScriptLine& out, std::string& error) {
    auto w = Words(text);
    if (w.size() < 2) return error = "expected TIME ACTION [ARGS]", false;
    if (!ReadNumber(w[0], out.time) || out.time < 0)
        return error = "bad time \"" + w[0] + "\"", false;
    if (!ReadAction(w[1], out.action)) return error = "unknown action \"" + w[1] + "\"", false;
    return ReadArguments(w, out, error);
}

// On failure `out` keeps the lines read before the bad one, unsorted, so use it only when the
// result is true.
bool ParseInputScript(const std::string& text, const std::string& file, InputScript& out,
                      std::string& error) {
    out.file = file;
    out.lines.clear();
    // Editors on some systems start a text file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Blank and comment-only lines are skipped here because ParseScriptLine rejects a line
        // with fewer than two words. They still count in `number`, which keeps error positions
        // right.
        if (Words(line).empty()) continue;
        ScriptLine l;
        l.line = number;
        std::string why;
        if (!ParseScriptLine(line, l, why)) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.lines.push_back(std::move(l));
    }
    // Apply stops at the first line that is not yet due, so the lines must be in time order. The
    // sort is stable so that a "down" and an "up" at the same time keep their order in the file.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string& error) {
    auto text = ContentFiles::Read(path);
    if (!text) return error = path + ": cannot read the input script", false;
    return ParseInputScript(*text, path, out, error);
}

ScreenMapper& ScreenMapper::Current() {
    static ScreenMapper mapper;
    return mapper;
}

// Gives nullopt only for an Obj target whose object is not found; Px and World targets always
// resolve.
std::optional<Vec2> InputPlayer::Resolve(const ScriptTarget& t) const {
    ScreenMapper& map = ScreenMapper::Current();
    if (t.kind == ScriptTarget::Kind::Px) return t.xy;
    if (t.kind == ScriptTarget::Kind::World) return map.worldToScreen(Vec3(t.xy));
    SceneObject* obj = Engine::Get().FindObject(t.object);
    if (!obj) return std::nullopt;
    // Subtracting the mapped origin leaves just the scaled offset, without the camera's own
    // position. At 100 pixels a unit, an offset of (0.5, 0) moves the point 50 pixels from the
    // control's centre.
    if (auto centre = map.controlCenter(obj)) {
        // The offset is in world units: scale it the way the camera scales the world.
        Vec2 shift = map.worldToScreen(Vec3(t.offset)) - map.worldToScreen(Vec3());
        return *centre + shift;
    }
    return map.worldToScreen(obj->Position() + Vec3(t.offset));
}

// Running out of lines is not enough: a tap or key stroke on the last line still needs one more
// Apply for its release, and a glide needs its remaining steps.
bool InputPlayer::Finished() const {
    return _next >= _script.lines.size() && !_glide && !_releasePointer && _releaseKeys.empty();
}

// Works from the start point and the step count rather than adding up small moves, so errors do
// not build up. With 4 steps from x = 0 to 100 the pointer goes to 25, 50, 75 and 100, and the
// glide ends there. Call it only while _glide is set.
void InputPlayer::StepGlide(Input& input) {
    Glide& g = *_glide;
    ++g.done;
    float f = static_cast<float>(g.done) / static_cast<float>(g.steps);
    input.PointerMove(g.from + (g.to - g.from) * f);
    if (g.done >= g.steps) _glide.reset();
}

bool InputPlayer::Apply(unsigned long long frame, double now, Input& input, std::string& error) {
    if (Engine::Exists()) _frameTime = Engine::Get().frameTime;
    Trace::SetClock(frame, now);
    // Releases come before the new lines, so a tap or key stroke is held from one Apply to the
    // next and the same key can be pressed again in this frame.
    if (_releasePointer) input.PointerRelease();
    for (Key k : _releaseKeys) input.KeyRelease(k);
    _releasePointer = false;
    _releaseKeys.clear();
    if (_glide) StepGlide(input);
    // Several lines may fall due in one frame. _next moves on before the line is applied, so a
    // line that fails is not tried again by a later call.
    while (_next < _script.lines.size() && _script.lines[_next].time <= now + kTimeSlack) {
        const ScriptLine& l = _script.lines[_next++];
        if (!ApplyLine(l, input, error)) return false;
    }
    return true;
}

bool InputPlayer::ApplyLine(const ScriptLine& l, Input& input, std::string& error) {
    using A = ScriptLine::Action;
    TraceLine("input").Int("line", l.line).Str("action", ActionName(l.action));
    std::optional<Vec2> at;
    if (l.action == A::Down || l.action == A::Move || l.action == A::Glide || l.action == A::Tap) {
        at = Resolve(l.target);
        if (!at) {
            error = _script.file + ":" + std::to_string(l.line) + ": no active object named \"" +
                    l.target.object + "\"";
            return false;
        }
        // A new pointer position takes over from a glide still under way. Up and the key actions
        // do not come through here and leave the glide running.
        _glide.reset();
    }
    switch (l.action) {
        case A::Down:
            input.PointerPress(*at);
            break;
        case A::Move:
            input.PointerMove(*at);
            break;
        case A::Up:
            input.PointerRelease();
            break;
        case A::Tap:
            input.PointerPress(*at);
            _releasePointer = true;
            break;
        case A::Glide: {
            // The pointer is still where it was in this frame and takes its steps in the
            // frames after, arriving SECONDS later.
            long long steps = std::llround(l.seconds / _frameTime);
            // At 1/60 s a frame, 0.5 seconds gives 30 steps. A duration that rounds to no frames
            // moves the pointer at once, which also keeps StepGlide from dividing by zero.
            if (steps > 0)
                _glide = Glide{input.PointerPosition(), *at, steps, 0};
            else
                input.PointerMove(*at);
            break;
        }
        case A::Key:
            input.KeyPress(l.key);
            _releaseKeys.push_back(l.key);
            break;
        case A::KeyDown:
            input.KeyPress(l.key);
            break;
        case A::KeyUp:
            input.KeyRelease(l.key);
            break;
    }
    return true;
}
