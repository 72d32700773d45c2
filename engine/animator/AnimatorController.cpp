/*
 * Turns a controller's JSON text into an AnimatorController whose names have been resolved to
 * indices. Parse runs the JSON parser, wraps the root in a Node and hands it to Loader, which
 * walks the document and fills the controller. A bad value throws LoadFail from the Node that
 * holds it, and Parse turns that into a null result and an error string carrying the JSON pointer.
 * Loading order matters: a reference is looked up as it is read, so parameters and clips come
 * before states, and states before transitions.
 */
#include "engine/animator/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/AssetCache.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentFiles.h"

using nlohmann::json;

namespace {
// Carries a content error from deep inside the walk up to Parse. An empty pointer stands for the
// document root.
struct LoadFail {
    std::string pointer;
    std::string message;
};

// A JSON value with its pointer; every read names the pointer when it fails.
class Node {
public:
    // Keeps a reference to the JSON value, not a copy, so the parsed document must outlive its
    // nodes. Parse holds it in a local for the whole load.
    Node(const json& j, std::string pointer) : _j(j), _pointer(std::move(pointer)) {}
    const std::string& Pointer() const { return _pointer; }
    [[noreturn]] void Fail(const std::string& message) const { throw LoadFail{_pointer, message}; }

    // Call this first on an object: it proves the node is one, and it refuses keys outside the
    // list. Without it a misspelled optional key, say "lop" for "loop", would be ignored and the
    // default used silently.
    void Keys(std::initializer_list<const char*> allowed) const {
        if (!_j.is_object()) Fail("expected an object");
        for (auto it = _j.begin(); it != _j.end(); ++it) {
            const std::string& k = it.key();
            bool ok =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; });
            if (!ok) Child(k).Fail("unknown key \"" + k + "\"");
        }
    }
    bool Has(const char* key) const { return _j.contains(key); }
    // The Has check must come first, because looking up a missing key in a const json object is
    // undefined behaviour in nlohmann::json.
    Node operator[](const char* key) const {
        if (!Has(key)) Fail(std::string("missing \"") + key + "\"");
        return Child(key);
    }
    // Extends the pointer with the index, so the third track of the first clip reports itself as
    // /clips/0/tracks/2.
    std::vector<Node> Items() const {
        if (!_j.is_array()) Fail("expected an array");
        std::vector<Node> out;
        for (size_t i = 0; i < _j.size(); ++i)
            out.emplace_back(_j[i], _pointer + "/" + std::to_string(i));
        return out;
    }
    std::string Str() const {
        if (!_j.is_string()) Fail("expected a string");
        return _j.get<std::string>();
    }
    float Num() const {
        if (!_j.is_number()) Fail("expected a number");
        double d = _j.get<double>();
        // The 1e30 limit lies well below the largest float, about 3.4e38, so the narrowing cast
        // cannot give infinity.
        if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail("number out of range");
        return static_cast<float>(d);
    }
    bool Bool() const {
        if (!_j.is_boolean()) Fail("expected true or false");
        return _j.get<bool>();
    }
    // The parser stores 1.0 as a floating-point value, so it is refused here even though its value
    // is whole.
    int Int() const {
        if (!_j.is_number_integer()) Fail("expected a whole number");
        auto v = _j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) Fail("number out of range");
        return static_cast<int>(v);
    }
    const json& Raw() const { return _j; }

private:
    // The key must exist. Keys passes one it is iterating over, and operator[] has already tested
    // for it.
    Node Child(const std::string& key) const { return Node(_j[key], PointerTo(_pointer, key)); }
    const json& _j;
    std::string _pointer;
};

// Maps a string to an enum value through a table. The match is exact and case-sensitive, and a
// string outside the table fails at that string's own pointer.
template <class T>
T Pick(const Node& n, const std::map<std::string, T>& names, const char* what) {
    std::string s = n.Str();
    auto it = names.find(s);
    if (it == names.end()) n.Fail("unknown " + std::string(what) + " \"" + s + "\"");
    return it->second;
}

// Fills the controller it is given, section by section. A failure part way leaves that controller
// half filled, so the caller must throw it away, as Parse does.
class Loader {
public:
    explicit Loader(AnimatorController& c) : _c(c) {}

    void Load(const Node& root) {
        // "generator" names the script that writes a controller no one edits by hand.
        root.Keys({"generator", "format", "parameters", "states", "defaultState", "transitions",
                   "clips"});
        if (root["format"].Int() != 1) root["format"].Fail("unsupported format (expected 1)");
        if (root.Has("parameters"))
            for (auto& p : root["parameters"].Items()) Parameter(p);
        for (auto& c : root["clips"].Items()) Clip(c);
        for (auto& s : root["states"].Items()) State(s);
        // Tested before defaultState is resolved. Otherwise an empty list would be reported as an
        // unknown default state.
        if (_c.states.empty()) root["states"].Fail("a controller needs at least one state");
        _c.defaultState = StateIndex(root["defaultState"]);
        if (root.Has("transitions"))
            for (auto& t : root["transitions"].Items()) Transition(t);
    }

private:
    // Takes the result of a Find call, where -1 means the name is free. Callers run it before
    // pushing the new entry, which would otherwise find itself.
    void Unique(const Node& n, const std::string& name, int found) {
        if (found >= 0) n.Fail("duplicate name \"" + name + "\"");
    }

    void Parameter(const Node& n) {
        n.Keys({"name", "kind", "default"});
        AnimatorParameter p;
        p.name = n["name"].Str();
        Unique(n["name"], p.name, _c.FindParameter(p.name));
        static const std::map<std::string, ParamKind> kinds = {{"bool", ParamKind::Bool},
                                                               {"trigger", ParamKind::Trigger},
                                                               {"float", ParamKind::Float},
                                                               {"int", ParamKind::Int}};
        p.kind = Pick(n["kind"], kinds, "parameter kind");
        // Read after the kind, which decides the JSON type the default must have. Without a
        // default the parameter starts at 0.
        if (n.Has("default")) p.defaultValue = Default(n["default"], p.kind);
        _c.parameters.push_back(p);
    }
    // Values of every kind are stored as floats, but the JSON must match the kind: a bool or
    // trigger default has to be true or false, so a plain 1 is refused.
    static float Default(const Node& n, ParamKind kind) {
        switch (kind) {
            case ParamKind::Bool:
            case ParamKind::Trigger:
                return n.Bool() ? 1.0f : 0.0f;
            case ParamKind::Int:
                return static_cast<float>(n.Int());
            case ParamKind::Float:
                break;
        }
        return n.Num();
    }

    void State(const Node& n) {
        n.Keys({"name", "clip", "speed", "speedParameter", "loop"});
        AnimatorState s;
        s.name = n["name"].Str();
        // Transition turns "any" into -1 before it searches the states, so a state of that name
        // could never be the source of a transition.
        if (s.name == "any") n["name"].Fail("\"any\" names every state and cannot be a state");
        Unique(n["name"], s.name, _c.FindState(s.name));
        s.clip = ClipIndex(n["clip"]);
        if (n.Has("speed")) s.speed = n["speed"].Num();
        // Demanding a float parameter here lets playback multiply by its value without checking
        // the kind again.
        if (n.Has("speedParameter"))
            s.speedParameter = ParameterIndex(n["speedParameter"], ParamKind::Float);
        if (n.Has("loop")) s.loop = n["loop"].Bool();
        _c.states.push_back(s);
    }

    void Transition(const Node& n) {
        n.Keys({"from", "to", "conditions", "exitTime", "duration"});
        AnimatorTransition t;
        // The index -1 marks a transition that may start from whichever state is playing.
        t.from = n["from"].Str() == "any" ? -1 : StateIndex(n["from"]);
        t.to = StateIndex(n["to"]);
        if (n.Has("conditions"))
            for (auto& c : n["conditions"].Items()) t.conditions.push_back(Condition(c));
        if (n.Has("exitTime")) {
            t.exitTime = n["exitTime"].Num();
            // Negative values are reserved to mean "no exit time", so content may not use them.
            // Values above 1 are accepted and ask for more than one clip length of playing time.
            if (t.exitTime < 0) n["exitTime"].Fail("exitTime must be 0 or more");
        }
        // The duration is checked but not stored, so leaving it out and writing 0 come to the same
        // thing.
        if (n.Has("duration") && n["duration"].Num() != 0)
            n["duration"].Fail("only instant transitions (duration 0) are supported");
        // With neither, ParamAnimator::Satisfied would be true at once and the transition would be
        // taken without any cause.
        if (t.conditions.empty() && t.exitTime < 0)
            n.Fail("a transition needs conditions or an exitTime");
        _c.transitions.push_back(t);
    }

    AnimatorCondition Condition(const Node& n) {
        n.Keys({"parameter", "mode", "value"});
        AnimatorCondition c;
        using M = AnimatorCondition::Mode;
        static const std::map<std::string, M> modes = {{"trigger", M::Trigger},
                                                       {"equals", M::Equals},
                                                       {"greater", M::Greater},
                                                       {"less", M::Less}};
        c.mode = Pick(n["mode"], modes, "condition mode");
        // The mode dictates the parameter's kind: "trigger" needs a trigger, "equals" a bool,
        // "greater" and "less" a float. An int parameter fits none of them.
        ParamKind need = c.mode == M::Trigger  ? ParamKind::Trigger
                         : c.mode == M::Equals ? ParamKind::Bool
                                               : ParamKind::Float;
        c.parameter = ParameterIndex(n["parameter"], need);
        // The value is mandatory except for triggers. Its type follows the mode, so "equals" takes
        // true or false and the comparisons take a number.
        if (c.mode == M::Equals)
            c.value = n["value"].Bool() ? 1.0f : 0.0f;
        else if (c.mode != M::Trigger)
            c.value = n["value"].Num();
        else if (n.Has("value"))
            n["value"].Fail("a trigger condition takes no value");
        return c;
    }

    void Clip(const Node& n) {
        n.Keys({"name", "length", "tracks", "events"});
        AnimatorClip c;
        c.name = n["name"].Str();
        for (auto& other : _c.clips)
            if (other.name == c.name) n["name"].Fail("duplicate name \"" + c.name + "\"");
        // Read ahead of tracks and events, because their times are checked against it.
        c.length = n["length"].Num();
        if (c.length < 0) n["length"].Fail("length must be 0 or more");
        if (n.Has("tracks"))
            for (auto& t : n["tracks"].Items()) c.tracks.push_back(Track(t, c.length));
        if (n.Has("events"))
            for (auto& e : n["events"].Items()) c.events.push_back(Event(e, c.length));
        // The stable sort keeps events with the same time in file order, which is also the order
        // they are called in.
        std::stable_sort(
            c.events.begin(), c.events.end(),
            [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        _c.clips.push_back(std::move(c));
    }

    // Both ends are allowed, so an event may sit exactly at the clip's end. In a clip of length 0
    // the one valid time is 0.
    static float Time(const Node& n, float length) {
        float t = n.Num();
        if (t < 0 || t > length) n.Fail("time must lie within the clip (0 to its length)");
        return t;
    }

    AnimatorTrack Track(const Node& n, float length) {
        n.Keys({"path", "property", "keys"});
        AnimatorTrack t;
        // Binding happens later, when the JSON is gone, so the track keeps its pointer for the
        // errors found then.
        t.pointer = n.Pointer();
        t.path = n.Has("path") ? n["path"].Str() : "";
        t.property = n["property"].Str();
        if (t.property.empty()) n["property"].Fail("empty property");
        auto keys = n["keys"].Items();
        // Ensures that a loaded track has at least one key, so code that uses it can count on a
        // first and a last.
        if (keys.empty()) n["keys"].Fail("a track needs at least one key");
        for (size_t i = 0; i < keys.size(); ++i) t.keys.push_back(Key(keys[i], length, t, i == 0));
        return t;
    }

    // Reads one key and checks it against the track so far: `t` holds the earlier keys, and the
    // first key sets the track's width. The caller appends the result, so keys.back() is still the
    // previous key here.
    static AnimatorKey Key(const Node& n, float length, AnimatorTrack& t, bool first) {
        n.Keys({"time", "value"});
        AnimatorKey k;
        k.time = Time(n["time"], length);
        // Equal times pass, since only a step backwards is refused.
        if (!first && k.time < t.keys.back().time) n["time"].Fail("keys must be in time order");
        Node v = n["value"];
        int width = 1;
        if (v.Raw().is_array()) {
            auto items = v.Items();
            // Four is the size of AnimatorKey::value, so the loop below stays inside the array.
            if (items.empty() || items.size() > 4) v.Fail("expected 1 to 4 numbers");
            width = static_cast<int>(items.size());
            for (int i = 0; i < width; ++i) k.value[i] = items[i].Num();
        } else if (v.Raw().is_boolean()) {
            k.value[0] = v.Bool() ? 1.0f : 0.0f;
        } else {
            k.value[0] = v.Num();
        }
        // A bare number counts as width 1, so keys may mix 1 and [0]. A track whose first key is
        // [0, 1] then refuses a later plain 0.
        if (first)
            t.width = width;
        else if (width != t.width)
            v.Fail("every key of a track needs the same number of values");
        return k;
    }

    static AnimatorEvent Event(const Node& n, float length) {
        n.Keys({"time", "method", "float", "int", "string", "bool"});
        AnimatorEvent e;
        e.pointer = n.Pointer();
        e.time = Time(n["time"], length);
        e.method = n["method"].Str();
        int args = 0;
        // Each argument key sets both the value and its kind, and `args` counts them so that two
        // together are refused. With none, the kind keeps MethodArg's default. CallMethod later
        // compares this kind with the method's.
        if (n.Has("float")) e.arg.f = n["float"].Num(), e.arg.kind = ArgKind::Float, ++args;
        if (n.Has("int")) e.arg.i = n["int"].Int(), e.arg.kind = ArgKind::Int, ++args;
        if (n.Has("string")) e.arg.s = n["string"].Str(), e.arg.kind = ArgKind::String, ++args;
        if (n.Has("bool")) e.arg.b = n["bool"].Bool(), e.arg.kind = ArgKind::Bool, ++args;
        if (args > 1) n.Fail("an event takes at most one argument");
        return e;
    }

    int ClipIndex(const Node& n) {
        std::string name = n.Str();
        for (size_t i = 0; i < _c.clips.size(); ++i)
            if (_c.clips[i].name == name) return static_cast<int>(i);
        // Fail is [[noreturn]], so no return is needed after it.
        n.Fail("no clip named \"" + name + "\"");
    }
    int StateIndex(const Node& n) {
        std::string name = n.Str();
        int i = _c.FindState(name);
        if (i < 0) n.Fail("no state named \"" + name + "\"");
        return i;
    }
    // Checks the kind as well as the name, so an index stored in a state or condition refers to a
    // parameter of the kind its user expects.
    int ParameterIndex(const Node& n, ParamKind kind) {
        std::string name = n.Str();
        int i = _c.FindParameter(name);
        if (i < 0) n.Fail("no parameter named \"" + name + "\"");
        if (_c.parameters[i].kind != kind) n.Fail("parameter \"" + name + "\" has the wrong kind");
        return i;
    }

    AnimatorController& _c;
};
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& file,
                                                                    std::string& error) {
    // Declared outside the try block because the nodes used during loading refer into it.
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        error = file + ": /: not valid JSON at byte " + std::to_string(e.byte);
        return nullptr;
    } catch (const json::exception&) {
        // The parser reports numbers too large for a double this way.
        error = file + ": /: not valid JSON (a number out of range)";
        return nullptr;
    }
    // Built as a mutable object for Loader, then returned as a pointer to const, so a controller
    // shared by several animators cannot be changed through it.
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    try {
        Loader(*c).Load(Node(j, ""));
    } catch (const LoadFail& f) {
        error = file + ": " + (f.pointer.empty() ? "/" : f.pointer) + ": " + f.message;
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadAsset(const std::string& name,
                                                                        std::string& error) {
    // The name "door" gives animators/door.json, which is also the file named in errors.
    std::string file = "animators/" + name + ".json";
    return AssetCache<AnimatorController>::Load(
        file, error, [&](std::string text, std::string& err) { return Parse(text, file, err); });
}

// A linear search that returns -1 when nothing matches. Loader uses it to detect duplicates and
// resolve references, and ParamAnimator uses it for each access by name.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}
