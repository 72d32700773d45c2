#include "engine/rig/RigLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/math/Affine2.h"
#include "engine/render/Shapes.h"

using json = nlohmann::json;

namespace {
struct RigError {
    std::string pointer;
    std::string message;
};

const char* KindOf(const json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "an array";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    return "null";
}

// A value of the file with its JSON pointer, for checked reads.
class Node {
public:
    Node(const json& value, std::string pointer) : _j(value), _ptr(std::move(pointer)) {}

    [[noreturn]] void Fail(const std::string& message) const {
        throw RigError{_ptr.empty() ? "/" : _ptr, message};
    }
    void Expect(bool ok, const char* what) const {
        if (!ok) Fail(std::string("expected ") + what + ", got " + KindOf(_j));
    }
    // Checks that this is an object holding only the allowed keys.
    void ExpectObject(std::initializer_list<const char*> allowed) const {
        Expect(_j.is_object(), "an object");
        for (auto it = _j.begin(); it != _j.end(); ++it) {
            const std::string& key = it.key();
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&key](const char* a) { return key == a; });
            if (!known) Child(key).Fail("unknown key \"" + key + "\"");
        }
    }
    void ExpectMap() const { Expect(_j.is_object(), "an object"); }
    bool Has(const char* key) const { return _j.contains(key); }
    Node Child(const std::string& key) const { return Node(_j.at(key), PointerTo(_ptr, key)); }
    Node operator[](const char* key) const {
        if (!Has(key)) throw RigError{_ptr + "/" + key, "missing"};
        return Child(key);
    }
    size_t Size() const {
        Expect(_j.is_array(), "an array");
        return _j.size();
    }
    Node Item(size_t i) const { return Node(_j[i], _ptr + "/" + std::to_string(i)); }
    const json& Value() const { return _j; }

    float Number() const {
        Expect(_j.is_number(), "a number");
        double v = _j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            Fail("number out of range");
        return static_cast<float>(v);
    }
    float NonNegative() const {
        float v = Number();
        if (v < 0) Fail("must not be negative");
        return v;
    }
    float Positive() const {
        float v = Number();
        if (v <= 0) Fail("must be greater than 0");
        return v;
    }
    int Integer() const {
        Expect(_j.is_number_integer(), "an integer");
        bool fits = _j.is_number_unsigned()
                        ? _j.get<unsigned long long>() <= std::numeric_limits<int>::max()
                        : _j.get<long long>() >= std::numeric_limits<int>::min() &&
                              _j.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits) Fail("integer out of range");
        return static_cast<int>(_j.get<long long>());
    }
    std::string String() const {
        Expect(_j.is_string(), "a string");
        return _j.get<std::string>();
    }
    std::string Name() const {
        std::string s = String();
        if (s.empty()) Fail("must not be empty");
        return s;
    }
    bool Boolean() const {
        Expect(_j.is_boolean(), "a boolean");
        return _j.get<bool>();
    }
    Vec2 Pair() const {
        Expect(_j.is_array() && _j.size() == 2, "an array of 2 numbers");
        return {Item(0).Number(), Item(1).Number()};
    }
    Vec2 PositivePair() const {
        Vec2 v = Pair();
        if (v.x <= 0 || v.y <= 0) Fail("both values must be greater than 0");
        return v;
    }
    Color Colour() const {
        Expect(_j.is_array() && (_j.size() == 3 || _j.size() == 4), "an array of 3 or 4 numbers");
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < _j.size(); ++i) {
            c[i] = Item(i).Number();
            if (c[i] < 0 || c[i] > 1) Item(i).Fail("colour components go from 0 to 1");
        }
        return {c[0], c[1], c[2], c[3]};
    }

    // Optional members.
    float Number(const char* key, float fallback) const {
        return Has(key) ? Child(key).Number() : fallback;
    }
    Vec2 Pair(const char* key, Vec2 fallback) const {
        return Has(key) ? Child(key).Pair() : fallback;
    }

private:
    const json& _j;
    std::string _ptr;
};

int BoneIndex(const RigData& rig, const Node& at, const std::string& name) {
    int i = rig.FindBone(name);
    if (i < 0) at.Fail("unknown bone \"" + name + "\"");
    return i;
}

void ReadBone(RigData& rig, const Node& n) {
    n.ExpectObject({"name", "parent", "x", "y", "rotation", "scale", "length"});
    RigBoneData b;
    b.name = n["name"].Name();
    if (rig.FindBone(b.name) >= 0) n["name"].Fail("duplicate bone \"" + b.name + "\"");
    if (n.Has("parent")) b.parent = BoneIndex(rig, n["parent"], n["parent"].Name());
    b.position = {n.Number("x", 0), n.Number("y", 0)};
    b.rotation = n.Number("rotation", 0);
    b.scale = n.Pair("scale", {1, 1});
    b.length = n.Has("length") ? n["length"].NonNegative() : 0;
    rig.bones.push_back(std::move(b));
}

std::vector<Vec2> Transformed(const std::vector<Vec2>& pts, Vec2 center, float rotation) {
    Affine2 m = Affine2::Make(center, rotation, {1, 1});
    std::vector<Vec2> out;
    for (Vec2 p : pts) out.push_back(m.Apply(p));
    return out;
}

// A rectangle with corners rounded by `radius` (0 gives the plain rectangle).
std::vector<Vec2> RoundedRect(Vec2 size, float radius) {
    constexpr int kArcSteps = 4;
    Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{h.x - radius, h.y - radius},
                             {-h.x + radius, h.y - radius},
                             {-h.x + radius, -h.y + radius},
                             {h.x - radius, -h.y + radius}};
    std::vector<Vec2> pts;
    for (int c = 0; c < 4; ++c) {
        if (radius == 0) {
            pts.push_back(corners[c]);
            continue;
        }
        for (int s = 0; s <= kArcSteps; ++s) {
            float a = (90.0f * c + 90.0f * s / kArcSteps) * Affine2::kDegToRad;
            pts.push_back(corners[c] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return pts;
}

std::vector<Vec2> ReadPolygon(const Node& n) {
    n.ExpectObject({"bone", "type", "color", "shade", "outline", "order", "points"});
    Node pts = n["points"];
    if (pts.Size() < 3) pts.Fail("a polygon needs at least 3 points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < pts.Size(); ++i) out.push_back(pts.Item(i).Pair());
    return out;
}

void ReadStyle(ShapeStyle& style, const Node& n) {
    style.fill = n["color"].Colour();
    if (n.Has("shade")) style.shade = n["shade"].Colour();
    if (!n.Has("outline")) return;
    Node line = n["outline"];
    line.ExpectObject({"width", "color"});
    style.outlineWidth = line["width"].Positive();
    style.outlineColor = line["color"].Colour();
}

void ReadShape(RigData& rig, const Node& n) {
    n.Expect(n.Value().is_object(), "an object");
    RigShapeData s;
    std::string type = n["type"].String();
    std::vector<Vec2> outline;
    bool convex = true;
    if (type == "polygon") {
        outline = ReadPolygon(n);
        convex = false;
    } else if (type == "ellipse") {
        n.ExpectObject(
            {"bone", "type", "color", "shade", "outline", "order", "center", "radii", "rotation"});
        Vec2 radii = n["radii"].PositivePair();
        outline = EllipseOutline(n.Pair("center", {0, 0}), radii, n.Number("rotation", 0),
                                 EllipseSegments(std::max(radii.x, radii.y)));
    } else if (type == "rectangle" || type == "rounded-rect") {
        bool rounded = type == "rounded-rect";
        if (rounded)
            n.ExpectObject({"bone", "type", "color", "shade", "outline", "order", "center", "size",
                            "rotation", "radius"});
        else
            n.ExpectObject({"bone", "type", "color", "shade", "outline", "order", "center", "size",
                            "rotation"});
        Vec2 size = n["size"].PositivePair();
        float radius = rounded ? n["radius"].Positive() : 0;
        if (radius * 2 > std::min(size.x, size.y)) n["radius"].Fail("larger than half the size");
        outline = Transformed(RoundedRect(size, radius), n.Pair("center", {0, 0}),
                              n.Number("rotation", 0));
    } else {
        n["type"].Fail("unknown shape type \"" + type +
                       "\" (ellipse, rectangle, rounded-rect or polygon)");
    }
    s.bone = BoneIndex(rig, n["bone"], n["bone"].Name());
    ReadStyle(s.style, n);
    s.tessellation = BuildShapeTemplate(outline, convex, s.style.outlineWidth);
    s.order = n.Has("order") ? n["order"].Integer() : 0;
    rig.shapes.push_back(std::move(s));
}

// Keys must come in strictly increasing time. Returns the last key time.
float ReadKeys(std::vector<RigKey>& keys, const Node& n, bool rotation) {
    for (size_t i = 0; i < n.Size(); ++i) {
        Node k = n.Item(i);
        if (rotation)
            k.ExpectObject({"time", "value", "step"});
        else
            k.ExpectObject({"time", "x", "y", "step"});
        RigKey key;
        key.time = k["time"].NonNegative();
        if (!keys.empty() && key.time <= keys.back().time)
            k["time"].Fail("keys are not sorted by time");
        key.value =
            rotation ? Vec2(k["value"].Number(), 0) : Vec2(k["x"].Number(), k["y"].Number());
        key.step = k.Has("step") && k["step"].Boolean();
        keys.push_back(key);
    }
    if (keys.empty()) n.Fail("a timeline needs at least one key");
    return keys.back().time;
}

float ReadTimelines(const RigData& rig, RigAnimationData& anim, const Node& bones) {
    bones.ExpectMap();
    float end = 0;
    for (auto& [boneName, value] : bones.Value().items()) {
        Node b = bones.Child(boneName);
        b.ExpectObject({"rotate", "translate", "scale"});
        RigBoneTimelines t;
        t.bone = BoneIndex(rig, b, boneName);
        if (b.Has("rotate")) end = std::max(end, ReadKeys(t.rotate, b["rotate"], true));
        if (b.Has("translate")) end = std::max(end, ReadKeys(t.translate, b["translate"], false));
        if (b.Has("scale")) end = std::max(end, ReadKeys(t.scale, b["scale"], false));
        anim.bones.push_back(std::move(t));
    }
    return end;
}

float ReadEvents(RigAnimationData& anim, const Node& n) {
    float end = 0;
    for (size_t i = 0; i < n.Size(); ++i) {
        Node e = n.Item(i);
        e.ExpectObject({"name", "time", "int", "float", "string"});
        RigEvent ev;
        ev.name = e["name"].Name();
        ev.time = e["time"].NonNegative();
        if (!anim.events.empty() && ev.time < anim.events.back().time)
            e["time"].Fail("events are not sorted by time");
        if (e.Has("int")) ev.intValue = e["int"].Integer();
        if (e.Has("float")) ev.floatValue = e["float"].Number();
        if (e.Has("string")) ev.stringValue = e["string"].String();
        end = std::max(end, ev.time);
        anim.events.push_back(std::move(ev));
    }
    return end;
}

void ReadAnimation(RigData& rig, const std::string& name, const Node& n) {
    n.ExpectObject({"duration", "bones", "events"});
    RigAnimationData anim;
    anim.name = name;
    float end = 0;
    if (n.Has("bones")) end = ReadTimelines(rig, anim, n["bones"]);
    if (n.Has("events")) end = std::max(end, ReadEvents(anim, n["events"]));
    anim.duration = end;
    if (n.Has("duration")) {
        anim.duration = n["duration"].NonNegative();
        if (anim.duration < end) n["duration"].Fail("shorter than the last key or event");
    }
    rig.animations.emplace(name, std::move(anim));
}

void ReadRig(RigData& rig, const Node& root) {
    root.ExpectObject({"generator", "format", "bones", "shapes", "animations"});
    if (root["format"].Integer() != 1) root["format"].Fail("unsupported format (expected 1)");
    // Which script writes the file, for whoever opens it; the rig itself does not use it.
    if (root.Has("generator")) root["generator"].String();
    Node bones = root["bones"];
    if (bones.Size() == 0) bones.Fail("a rig needs at least one bone");
    for (size_t i = 0; i < bones.Size(); ++i) ReadBone(rig, bones.Item(i));
    if (root.Has("shapes")) {
        Node shapes = root["shapes"];
        for (size_t i = 0; i < shapes.Size(); ++i) ReadShape(rig, shapes.Item(i));
        std::stable_sort(
            rig.shapes.begin(), rig.shapes.end(),
            [](const RigShapeData& a, const RigShapeData& b) { return a.order < b.order; });
    }
    if (root.Has("animations")) {
        Node anims = root["animations"];
        anims.ExpectMap();
        for (auto& [name, value] : anims.Value().items()) {
            if (name.empty()) anims.Child(name).Fail("an animation needs a name");
            ReadAnimation(rig, name, anims.Child(name));
        }
    }
}
}  // namespace

namespace RigLoader {
std::shared_ptr<RigData> Parse(const std::string& text, const std::string& file,
                               std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // syntax errors, and numbers too large for a double
        error = file + ": /: not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    auto rig = std::make_shared<RigData>();
    try {
        ReadRig(*rig, Node(doc, ""));
    } catch (const RigError& e) {
        error = file + ": " + e.pointer + ": " + e.message;
        return nullptr;
    }
    return rig;
}
}  // namespace RigLoader
