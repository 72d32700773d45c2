/*
 * Reads a rig's JSON text into a RigData, checking every value it takes on the way. Parse wraps
 * the document's root in a Node, and the Read functions walk down from there, each child Node
 * carrying the JSON pointer of its place. A failed check throws a RigError, which Parse turns into
 * one message with file, pointer and reason, so the first fault ends the load and no half-read rig
 * gets out. Bones are read before shapes and animations, because both refer to bones by name and
 * store the index.
 */
#include "engine/rig/RigLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonDocument.h"
#include "engine/math/Affine2.h"
#include "engine/render/Shapes.h"

namespace {
// Thrown by the checks and caught in Parse; it does not leave this namespace's code by any other
// way.
struct RigError {
    std::string pointer;
    std::string message;
};

const char* KindOf(const JsonValue& j) {
    if (j.IsObject()) return "an object";
    if (j.IsArray()) return "an array";
    if (j.IsString()) return "a string";
    if (j.IsBool()) return "a boolean";
    if (j.IsNumber()) return "a number";
    return "null";
}

// A value of the file with its JSON pointer, for checked reads.
class Node {
public:
    Node(const JsonValue& value, std::string pointer) : _j(value), _ptr(std::move(pointer)) {}

    // Does not return, so code after a failed check can rely on the value. The root's pointer is
    // empty and is shown as "/".
    [[noreturn]] void Fail(const std::string& message) const {
        throw RigError{_ptr.empty() ? "/" : _ptr, message};
    }
    void Expect(bool ok, const char* what) const {
        if (!ok) Fail(std::string("expected ") + what + ", got " + KindOf(_j));
    }
    // Checks that this is an object holding only the allowed keys.
    void ExpectObject(std::initializer_list<const char*> allowed) const {
        Expect(_j.IsObject(), "an object");
        for (const auto& m : _j.GetObject()) {
            std::string_view key = MemberKey(m);
            // Unknown keys are refused rather than skipped, so a misspelt optional key such as
            // "rotaton" is reported instead of quietly leaving the default in place.
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&key](const char* a) { return key == a; });
            if (!known)
                Node(m.value, PointerTo(_ptr, std::string(key)))
                    .Fail("unknown key \"" + std::string(key) + "\"");
        }
    }
    // For objects whose keys are free names, such as bones or animations, where no list of allowed
    // keys can be given.
    void ExpectMap() const { Expect(_j.IsObject(), "an object"); }
    bool Has(const char* key) const { return _j.IsObject() && Member(_j, key); }
    // Dereferences the member without a check, so call it only after Has has returned true for the
    // same key.
    Node Child(const char* key) const { return Node(*Member(_j, key), PointerTo(_ptr, key)); }
    // The members of an object, in the file's order, each with its key.
    template <typename F>
    void ForEachMember(F&& f) const {
        ExpectMap();
        for (const auto& m : _j.GetObject()) {
            std::string key(MemberKey(m));
            f(key, Node(m.value, PointerTo(_ptr, key)));
        }
    }
    // For required members: the error points at the place where the key should have been, not at
    // the object around it.
    Node operator[](const char* key) const {
        if (!Has(key)) throw RigError{_ptr + "/" + key, "missing"};
        return Child(key);
    }
    // Also serves as the array check: callers ask for the size before they use Item, which does no
    // checking of its own.
    size_t Size() const {
        Expect(_j.IsArray(), "an array");
        return _j.Size();
    }
    Node Item(size_t i) const {
        return Node(_j[static_cast<rapidjson::SizeType>(i)], _ptr + "/" + std::to_string(i));
    }
    const JsonValue& Value() const { return _j; }

    float Number() const {
        Expect(_j.IsNumber(), "a number");
        double v = _j.GetDouble();
        // JSON numbers are read as double, so the range is tested before narrowing. 1e39 is a
        // valid double but is beyond the largest float, about 3.4e38, and is refused here.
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
        // Two checks give two messages: 1.5 is not an integer at all, while 3000000000 is one but
        // does not fit an int.
        Expect(_j.IsInt64() || _j.IsUint64(), "an integer");
        if (!_j.IsInt()) Fail("integer out of range");
        return _j.GetInt();
    }
    std::string String() const {
        Expect(_j.IsString(), "a string");
        return std::string(StringOf(_j));
    }
    std::string Name() const {
        std::string s = String();
        if (s.empty()) Fail("must not be empty");
        return s;
    }
    bool Boolean() const {
        Expect(_j.IsBool(), "a boolean");
        return _j.GetBool();
    }
    Vec2 Pair() const {
        Expect(_j.IsArray() && _j.Size() == 2, "an array of 2 numbers");
        return {Item(0).Number(), Item(1).Number()};
    }
    Vec2 PositivePair() const {
        Vec2 v = Pair();
        if (v.x <= 0 || v.y <= 0) Fail("both values must be greater than 0");
        return v;
    }
    Color Colour() const {
        Expect(_j.IsArray() && (_j.Size() == 3 || _j.Size() == 4), "an array of 3 or 4 numbers");
        // The fourth component starts at 1, so a colour with three numbers is opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < _j.Size(); ++i) {
            c[i] = Item(i).Number();
            if (c[i] < 0 || c[i] > 1) Item(i).Fail("colour components go from 0 to 1");
        }
        return {c[0], c[1], c[2], c[3]};
    }

    // Optional members.
    float Number(const char* key, float fallback) const {
        // The fallback stands in for an absent key only; a key that is present with the wrong type
        // still fails.
        return Has(key) ? Child(key).Number() : fallback;
    }
    Vec2 Pair(const char* key, Vec2 fallback) const {
        return Has(key) ? Child(key).Pair() : fallback;
    }

private:
    // Held by reference, so the JsonDocument must outlive its Nodes. Parse keeps it as a local for
    // the whole read.
    const JsonValue& _j;
    std::string _ptr;
};

// `at` is the node blamed in the error, which may be a value that names the bone or a member whose
// key does.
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
    // The bone is not in the list yet, so a parent must be an earlier bone and cannot be the bone
    // itself. Parent indices are thus smaller than the child's, which rules out cycles and lets
    // one forward pass handle parents first.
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
    // With a radius, each corner gives 5 points, 20 in all, in counter-clockwise order.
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
            // Corner c sweeps from 90c to 90c + 90 degrees: for c = 1 and s = 2 the angle is 90 +
            // 45 = 135, the middle of the upper left arc. The straight sides are the gaps between
            // one arc's end and the next one's start.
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

// The fill colour is required, shade and outline are optional. An outline that is present must
// give both its width and its colour.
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
    // Checked before "type" is read, because Has is false for a non-object and the error would say
    // that "type" is missing. The allowed keys depend on the type, so the branches check those
    // themselves.
    n.Expect(n.Value().IsObject(), "an object");
    RigShapeData s;
    std::string type = n["type"].String();
    std::vector<Vec2> outline;
    bool convex = true;
    if (type == "polygon") {
        outline = ReadPolygon(n);
        // A polygon's points may form any outline, while the other shapes are convex by
        // construction.
        convex = false;
    } else if (type == "ellipse") {
        n.ExpectObject(
            {"bone", "type", "color", "shade", "outline", "order", "center", "radii", "rotation"});
        Vec2 radii = n["radii"].PositivePair();
        // The longer radius sets the number of segments, so a flat ellipse is not cut too coarsely
        // along its long side.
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
        // A 4 by 2 rectangle takes a radius of up to 1; beyond that the arcs of the short side
        // would overlap. A plain rectangle has radius 0 and cannot fail here, so "radius" exists
        // whenever it is blamed.
        if (radius * 2 > std::min(size.x, size.y)) n["radius"].Fail("larger than half the size");
        outline = Transformed(RoundedRect(size, radius), n.Pair("center", {0, 0}),
                              n.Number("rotation", 0));
    } else {
        n["type"].Fail("unknown shape type \"" + type +
                       "\" (ellipse, rectangle, rounded-rect or polygon)");
    }
    s.bone = BoneIndex(rig, n["bone"], n["bone"].Name());
    ReadStyle(s.style, n);
    // Must follow ReadStyle, since the tessellation depends on the outline width read there.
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
        // Equal times are refused too, so two neighbouring keys always have a positive span
        // between them and blending cannot divide by zero.
        if (!keys.empty() && key.time <= keys.back().time)
            k["time"].Fail("keys are not sorted by time");
        key.value =
            rotation ? Vec2(k["value"].Number(), 0) : Vec2(k["x"].Number(), k["y"].Number());
        // Without "step" the key blends towards the next one.
        key.step = k.Has("step") && k["step"].Boolean();
        keys.push_back(key);
    }
    if (keys.empty()) n.Fail("a timeline needs at least one key");
    return keys.back().time;
}

// Returns the latest key time over all bones and channels, or 0 when there are none. ReadAnimation
// takes this as the least possible duration.
float ReadTimelines(const RigData& rig, RigAnimationData& anim, const Node& bones) {
    float end = 0;
    bones.ForEachMember([&](const std::string& boneName, const Node& b) {
        b.ExpectObject({"rotate", "translate", "scale"});
        RigBoneTimelines t;
        t.bone = BoneIndex(rig, b, boneName);
        if (b.Has("rotate")) end = std::max(end, ReadKeys(t.rotate, b["rotate"], true));
        if (b.Has("translate")) end = std::max(end, ReadKeys(t.translate, b["translate"], false));
        if (b.Has("scale")) end = std::max(end, ReadKeys(t.scale, b["scale"], false));
        anim.bones.push_back(std::move(t));
    });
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
        // Unlike keys, events may share a time; they then keep the file's order.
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
    // Without a "duration" the animation ends at its last key or event. With the last key at 1.5,
    // a duration of 2 holds the pose for another half second, and a duration of 1 is refused
    // because that key would never be reached.
    anim.duration = end;
    if (n.Has("duration")) {
        anim.duration = n["duration"].NonNegative();
        if (anim.duration < end) n["duration"].Fail("shorter than the last key or event");
    }
    rig.animations.emplace(name, std::move(anim));
}

void ReadRig(RigData& rig, const Node& root) {
    root.ExpectObject({"generator", "format", "bones", "shapes", "animations"});
    // Tested before the bones, shapes and animations are read, so a file in another format is
    // reported as such and not by some later mismatch.
    if (root["format"].Integer() != 1) root["format"].Fail("unsupported format (expected 1)");
    // Which script writes the file, for whoever opens it; the rig itself does not use it.
    if (root.Has("generator")) root["generator"].String();
    Node bones = root["bones"];
    if (bones.Size() == 0) bones.Fail("a rig needs at least one bone");
    for (size_t i = 0; i < bones.Size(); ++i) ReadBone(rig, bones.Item(i));
    if (root.Has("shapes")) {
        Node shapes = root["shapes"];
        for (size_t i = 0; i < shapes.Size(); ++i) ReadShape(rig, shapes.Item(i));
        // Sorting here fixes the draw order once for all users of the rig. It is stable: orders 0,
        // -1, 0 put the second shape first and leave the other two as they stand in the file.
        std::stable_sort(
            rig.shapes.begin(), rig.shapes.end(),
            [](const RigShapeData& a, const RigShapeData& b) { return a.order < b.order; });
    }
    if (root.Has("animations")) {
        root["animations"].ForEachMember([&](const std::string& name, const Node& anim) {
            if (name.empty()) anim.Fail("an animation needs a name");
            ReadAnimation(rig, name, anim);
        });
    }
}
}  // namespace

namespace RigLoader {
// Returns null with `error` set on any fault in the syntax or the content. On success `error` is
// left untouched, so test the pointer and not the text.
std::shared_ptr<RigData> Parse(const std::string& text, const std::string& file,
                               std::string& error) {
    JsonDocument doc;
    ContentErrors errors;
    if (!doc.Parse(text, file, errors)) {
        // A fault inside the document (a key given twice) has its place; the rest is the
        // text's syntax, numbers too large for a double among it.
        const ContentError& e = errors.List().front();
        error = e.pointer.empty() ? file + ": /: not valid JSON (" + e.message + ")" : e.Text();
        return nullptr;
    }
    auto rig = std::make_shared<RigData>();
    try {
        // The root starts with an empty pointer, to which the children add their keys and indices,
        // as in "/bones/2/name".
        ReadRig(*rig, Node(doc.Root(), ""));
    } catch (const RigError& e) {
        error = file + ": " + e.pointer + ": " + e.message;
        return nullptr;
    }
    return rig;
}
}  // namespace RigLoader
