/*
 * Turns the paths and property names of an animator controller into direct writes on live objects,
 * so that playing a clip needs no lookups by name. Bind resolves each track to a target, a setter
 * and a stepped flag, trying the object's own properties first and then reflected component
 * fields; what cannot be resolved becomes a message in _errors and is left out. Apply then samples
 * the bound tracks of one clip and hands the numbers to their setters. Bound tracks point into the
 * controller, so it must stay alive and unchanged until the next Bind.
 */
#include "engine/animator/AnimatorBinding.h"

#include <cmath>
#include <map>

#include "engine/scene/SceneObject.h"

namespace {
using Setter = std::function<void(Entity*, const float*)>;

// Descends one child per slash-separated part: "Arm/Hand" looks for Arm under the root, then Hand
// under Arm. An empty path gives the root itself, a missing part gives null, and among children of
// the same name the first wins.
SceneObject* FollowPath(SceneObject* root, const std::string& path) {
    SceneObject* o = root;
    size_t start = 0;
    while (o && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        for (SceneObject* c : o->Children())
            if (c->name == part) {
                next = c;
                break;
            }
        o = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return o;
}

// Writes one axis of a transform vector.
Setter TransformAxis(Vec3 (SceneObject::*get)() const, void (SceneObject::*set)(Vec3), int axis) {
    // Reads the whole vector and writes it back with one axis replaced, so separate tracks for x
    // and y can drive the same object without undoing each other. The cast relies on BindTrack
    // having set a SceneObject as the target.
    return [get, set, axis](Entity* e, const float* v) {
        auto* o = static_cast<SceneObject*>(e);
        Vec3 p = (o->*get)();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v[0];
        (o->*set)(p);
    };
}

// Returns false, with out and stepped untouched, for a name it does not know; BindTrack then tries
// component fields.
bool ObjectProperty(const std::string& prop, Setter& out, bool& stepped) {
    using O = SceneObject;
    // Each pair is the vector (0 position, 1 rotation, 2 scale) and its axis. All of them are
    // local to the parent.
    static const std::map<std::string, std::pair<int, int>> axes = {
        {"position.x", {0, 0}}, {"position.y", {0, 1}}, {"position.z", {0, 2}},
        {"rotation.z", {1, 2}}, {"scale.x", {2, 0}},    {"scale.y", {2, 1}}};
    if (prop == "active") {
        out = [](Entity* e, const float* v) { static_cast<O*>(e)->SetActive(v[0] >= 0.5f); };
        stepped = true;
        return true;
    }
    auto it = axes.find(prop);
    if (it == axes.end()) return false;
    auto [which, axis] = it->second;
    if (which == 0) out = TransformAxis(&O::LocalPosition, &O::SetLocalPosition, axis);
    if (which == 1) out = TransformAxis(&O::LocalRotation, &O::SetLocalRotation, axis);
    if (which == 2) out = TransformAxis(&O::LocalScale, &O::SetLocalScale, axis);
    return true;
}

// Offset (in floats) of a named part of a vector or colour field, or -1.
int PartIndex(FieldKind kind, const std::string& part) {
    static const std::map<std::string, int> vec = {{"x", 0}, {"y", 1}, {"z", 2}};
    static const std::map<std::string, int> color = {{"r", 0}, {"g", 1}, {"b", 2}, {"a", 3}};
    const auto& names = kind == FieldKind::Color ? color : vec;
    auto it = names.find(part);
    if (it == names.end()) return -1;
    // A Vec2 has no third float, so "z" is refused here; the setter would otherwise write past the
    // field.
    if (kind == FieldKind::Vec2 && it->second > 1) return -1;
    return it->second;
}

// Zero marks a kind that cannot be animated. Int and Bool count as one because their keys are
// plain numbers that FieldSetter converts.
int FloatCount(FieldKind kind) {
    switch (kind) {
        case FieldKind::Vec2:
            return 2;
        case FieldKind::Vec3:
            return 3;
        case FieldKind::Color:
            return 4;
        case FieldKind::Float:
        case FieldKind::Int:
        case FieldKind::Bool:
            return 1;
        default:
            return 0;
    }
}

// The closure copies the address function and finds the field anew on each call, so it holds no
// pointer into a component. Int rounds halves away from zero (2.5 gives 3), and Bool is true from
// 0.5 up.
Setter FieldSetter(const FieldInfo* f, int part, int count) {
    auto address = f->address;
    switch (f->kind) {
        case FieldKind::Int:
            return [address](Entity* e, const float* v) {
                *static_cast<int*>(address(static_cast<SceneComponent*>(e))) =
                    static_cast<int>(std::lround(v[0]));
            };
        case FieldKind::Bool:
            return [address](Entity* e, const float* v) {
                *static_cast<bool*>(address(static_cast<SceneComponent*>(e))) = v[0] >= 0.5f;
            };
        default:
            // Float, Vec2, Vec3 and Color are runs of floats.
            return [address, part, count](Entity* e, const float* v) {
                // For the alpha of a colour, part is 3 and count is 1, so only the fourth float is
                // written.
                float* p = static_cast<float*>(address(static_cast<SceneComponent*>(e))) + part;
                for (int i = 0; i < count; ++i) p[i] = v[i];
            };
    }
}
}  // namespace

// Needs at least one key, sorted by time, and room for t.width floats in out. Before the first key
// and after the last, the nearest key's value holds. Otherwise it blends: with 10 at 0 s and 20 at
// 2 s, time 0.5 gives u = 0.25 and 12.5. A stepped track keeps the earlier key's value instead.
// Where two keys share a time, the later one in the list wins from that moment on.
void SampleTrack(const AnimatorTrack& t, float time, bool stepped, float* out) {
    const auto& k = t.keys;
    size_t next = 0;
    while (next < k.size() && k[next].time <= time) ++next;
    const AnimatorKey& a = k[next == 0 ? 0 : next - 1];
    if (next == 0 || next == k.size() || stepped) {
        for (int i = 0; i < t.width; ++i) out[i] = a.value[i];
        return;
    }
    const AnimatorKey& b = k[next];
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    for (int i = 0; i < t.width; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

void AnimatorBinding::VisitTargets(const std::function<void(const RefBase&)>& visit) const {
    for (auto& clip : _clips)
        for (const Bound& b : clip) visit(b.target);
}

// Starts afresh each time, dropping earlier bindings and errors. _clips keeps one entry per
// controller clip even when tracks fail, so clip indices stay the same for Apply. One bad track
// does not stop the others.
void AnimatorBinding::Bind(const AnimatorController& c, SceneObject* root) {
    _clips.assign(c.clips.size(), {});
    _errors.clear();
    for (size_t i = 0; i < c.clips.size(); ++i) {
        for (const AnimatorTrack& t : c.clips[i].tracks) {
            Bound b;
            std::string why;
            if (BindTrack(t, root, b, why))
                _clips[i].push_back(std::move(b));
            else
                _errors.push_back(c.file + ": " + t.pointer + ": " + why);
        }
        // Events are only checked here; nothing about them is stored.
        for (const AnimatorEvent& e : c.clips[i].events) CheckEvent(c.file, e, root);
    }
}

bool AnimatorBinding::BindTrack(const AnimatorTrack& t, SceneObject* root, Bound& out,
                                std::string& why) {
    out.track = &t;
    SceneObject* obj = FollowPath(root, t.path);
    if (!obj) {
        why = "path \"" + t.path + "\": no such child of " + root->name;
        return false;
    }
    // Object properties come first, so a component type named like one of them could not be
    // reached.
    if (ObjectProperty(t.property, out.apply, out.stepped)) {
        out.target.Reset(obj);
        if (t.width == 1) return true;
        why = "property \"" + t.property + "\" takes one number per key";
        return false;
    }
    return BindField(t, obj, out, why);
}

// "Type.field" or "Type.field.part" on the first component of that type.
bool AnimatorBinding::BindField(const AnimatorTrack& t, SceneObject* obj, Bound& out,
                                std::string& why) {
    // "Sprite.color.a" splits into type Sprite, field color and part a. Without a dot the field
    // name stays empty and the track is refused below.
    size_t dot = t.property.find('.');
    std::string typeName = t.property.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : t.property.substr(dot + 1);
    size_t dot2 = rest.find('.');
    std::string fieldName = rest.substr(0, dot2);
    std::string part = dot2 == std::string::npos ? "" : rest.substr(dot2 + 1);
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || fieldName.empty()) {
        why = "property \"" + t.property + "\": not a transform property nor Component.field";
        return false;
    }
    // Takes the first component that is of the named type or derives from it. The field is looked
    // up on the named type, not on the derived one.
    SceneComponent* comp = nullptr;
    for (auto& c : obj->Components())
        if (!comp && c->Type() && c->Type()->IsA(type)) comp = c.get();
    const FieldInfo* f = type->FindField(fieldName);
    if (!comp || !f) {
        why = "property \"" + t.property + "\": " + obj->name +
              (comp ? " has no field \"" + fieldName + "\" on " : " has no component ") + typeName;
        return false;
    }
    int count = FloatCount(f->kind);
    int offset = 0;
    // A part narrows the write to one float: "y" of a Vec3 gives offset 1 and count 1. A part on a
    // single-number field gives -1 and so an error.
    if (!part.empty()) {
        offset = count > 1 ? PartIndex(f->kind, part) : -1;
        count = 1;
    }
    if (count == 0 || offset < 0) {
        why = "property \"" + t.property + "\": field of kind " + FieldKindName(f->kind) +
              " cannot be animated this way";
        return false;
    }
    // SampleTrack writes width floats and the setter reads count of them, so the two must agree.
    // This also keeps the width at 4 or less, the size of the buffer in Apply.
    if (t.width != count) {
        why =
            "property \"" + t.property + "\" takes " + std::to_string(count) + " number(s) per key";
        return false;
    }
    out.target.Reset(comp);
    out.apply = FieldSetter(f, offset, count);
    // A value between two keys makes no sense for a flag or a whole number, so these jump from key
    // to key.
    out.stepped = f->kind == FieldKind::Bool || f->kind == FieldKind::Int;
    return true;
}

// Looks only at the root's own components, not at its children. Each component that has the method
// is checked, so one with another argument kind is reported even if a second one matches.
void AnimatorBinding::CheckEvent(const std::string& file, const AnimatorEvent& e,
                                 SceneObject* root) {
    bool found = false;
    for (auto& c : root->Components()) {
        const MethodInfo* m = c->Type() ? c->Type()->FindMethod(e.method) : nullptr;
        if (!m) continue;
        found = true;
        if (m->arg != e.arg.kind)
            _errors.push_back(file + ": " + e.pointer + ": method \"" + e.method + "\" of " +
                              c->ComponentTypeName() + " takes another kind of argument");
    }
    if (!found)
        _errors.push_back(file + ": " + e.pointer + ": no component of " + root->name +
                          " has a method \"" + e.method + "\"");
}

// The clip index is not checked and must come from the controller last bound. Targets that are
// gone or no longer alive are skipped. Tracks run in the controller's order, so if two drive the
// same property the later one wins.
void AnimatorBinding::Apply(int clip, float t) const {
    float v[4];
    for (const Bound& b : _clips[clip]) {
        Entity* e = b.target.Raw();
        if (!e || !e->IsAlive()) continue;
        SampleTrack(*b.track, t, b.stepped, v);
        b.apply(e, v);
    }
}
