#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/platform/Input.h"

class SceneObject;

// Where a script line points: canvas reference pixels, a world point, or an object.
struct ScriptTarget {
    enum class Kind { Px, World, Obj };
    Kind kind = Kind::Px;
    Vec2 xy;             // Px and World
    std::string object;  // Obj
    Vec2 offset;         // Obj, in world units
};

struct ScriptLine {
    enum class Action { Down, Move, Glide, Up, Tap, Key, KeyDown, KeyUp };
    int line = 0;  // 1-based line number in the file
    double time = 0;
    Action action = Action::Up;
    ScriptTarget target;   // Down, Move, Glide, Tap
    double seconds = 0;    // Glide
    Key key = Key::Space;  // Key, KeyDown, KeyUp
};

const char* ActionName(ScriptLine::Action a);

struct InputScript {
    std::string file;
    std::vector<ScriptLine> lines;  // in time order (file order among equal times)
};

// Parses one line's text (comments already allowed); false with a reason.
bool ParseScriptLine(const std::string& text, ScriptLine& out, std::string& error);
// Parses a whole script; errors read "FILE:LINE: reason".
bool ParseInputScript(const std::string& text, const std::string& file, InputScript& out,
                      std::string& error);
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

// How script targets become screen pixels. The camera and canvas layers set these;
// until then world points map one unit to one pixel and no object is a control.
struct ScreenMapper {
    std::function<Vec2(Vec3 world)> worldToScreen = [](Vec3 w) { return Vec2(w.x, w.y); };
    std::function<std::optional<Vec2>(SceneObject*)> controlCenter = [](SceneObject*) {
        return std::optional<Vec2>();
    };
    static ScreenMapper& Current();
};

// Plays a script into an Input, one frame at a time, before the engine runs that frame.
class InputPlayer {
public:
    explicit InputPlayer(InputScript script) : _script(std::move(script)) {}
    // Applies the lines due at `now` (the frame's time); false with "FILE:LINE: ..." when a
    // target cannot be found.
    bool Apply(unsigned long long frame, double now, Input& input, std::string& error);
    bool Finished() const;

private:
    bool ApplyLine(const ScriptLine& l, Input& input, std::string& error);
    std::optional<Vec2> Resolve(const ScriptTarget& t) const;
    void StepGlide(Input& input);

    struct Glide {
        Vec2 from, to;
        long long steps = 0, done = 0;
    };
    InputScript _script;
    size_t _next = 0;
    bool _releasePointer = false;
    std::vector<Key> _releaseKeys;
    std::optional<Glide> _glide;
    double _frameTime = 1.0 / 60.0;
};
