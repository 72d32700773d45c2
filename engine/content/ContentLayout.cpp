/*
 * Brings content JSON into one canonical form and prints it. Canonical orders the keys of objects,
 * instances and overrides and shortens their numbers; for whole objects it also drops what equals
 * a default. Component defaults are read from scratch components, created once per type through
 * the registry. FieldValue turns a live field into JSON with the same number and colour forms,
 * which is what lets defaults and file values compare equal. Diff keeps what differs from a base,
 * and Text lays out the result.
 */
#include "engine/content/ContentLayout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/reflect/FieldWalk.h"
#include "engine/scene/SceneComponent.h"

namespace ContentLayout {
namespace {
std::string Scalar(const Json& v) {
    // With the replace handler, broken UTF-8 in a string is written as replacement characters; the
    // default handler would throw.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AllNumbers(const Json& v) {
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

void Print(const Json& v, int indent, std::string& out) {
    bool object = v.is_object();
    if (!object && !v.is_array()) {
        out += Scalar(v);
        return;
    }
    if (v.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    // Vectors stay on one line, while an array of them gets a line per element: [[0, 0], [1, 1]]
    // prints its two pairs on two lines.
    if (!object && AllNumbers(v)) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Scalar(v[i]);
        out += "]";
        return;
    }
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto& [key, value] : v.items()) {
        out += pad;
        if (object) out += Scalar(Json(key)) + ": ";
        Print(value, indent + 2, out);
        out += ++i < v.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

Json Vector(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(Number(v));
    return out;
}
}  // namespace

Json Number(float f) {
    // Whole values become integers, so 3 is written rather than 3.0. The bound keeps the cast
    // within long long and turns away infinity, and NaN fails the first comparison.
    if (std::nearbyint(f) == f && std::fabs(f) < 1e15f) return static_cast<long long>(f);
    // The fewest significant digits that read back as the same float (std::to_chars for
    // floats is missing from the web build's library).
    char buf[32];
    // Nine significant digits are enough to bring back any finite float. 0.1f already matches at
    // one digit, so it is written as 0.1, where widening it to double would give
    // 0.10000000149011612.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return std::strtod(buf, nullptr);
}

std::string Text(const Json& doc) {
    std::string out;
    Print(doc, 0, out);
    return out + "\n";
}

namespace {
// Writes one field's value as JSON, led by the field's kind.
struct ValueWriter {
    // The caller decides how a reference is written; records and arrays pass the same namer down
    // to their members and elements.
    const RefNamer& reference;
    Json out;
    void Bool(const FieldInfo&, bool& v) { out = v; }
    void Int(const FieldInfo&, int& v) { out = v; }
    void Float(const FieldInfo&, float& v) { out = Number(v); }
    void String(const FieldInfo&, std::string& v) { out = v; }
    void Vec2(const FieldInfo&, ::Vec2& v) { out = Vector({v.x, v.y}); }
    void Vec3(const FieldInfo&, ::Vec3& v) { out = Vector({v.x, v.y, v.z}); }
    // An alpha of 1 is left out, the same short form that Canonical::Value gives colours read from
    // a file.
    void Color(const FieldInfo&, ::Color& c) {
        out = c.a == 1 ? Vector({c.r, c.g, c.b}) : Vector({c.r, c.g, c.b, c.a});
    }
    void Ref(const FieldInfo& f, RefBase& ref) { out = reference(f, ref); }
    void Asset(const FieldInfo& f, void* addr) { out = f.assetName(addr); }
    void Enum(const FieldInfo& f, void* addr) { out = f.choices[f.enumIndex(addr)]; }
    void Record(const FieldInfo& f, void* addr) {
        out = Json::object();
        if (const RecordInfo* r = f.Record())
            for (auto& rf : r->fields) out[rf.name] = FieldValue(rf, rf.address(addr), reference);
    }
    void Array(const FieldInfo& f, void* addr) {
        out = Json::array();
        for (size_t i = 0, n = f.size(addr); i < n; ++i)
            out.push_back(FieldValue(*f.element, f.at(addr, i), reference));
    }
};
}  // namespace

Json FieldValue(const FieldInfo& f, void* addr, const RefNamer& reference) {
    ValueWriter writer{reference, Json()};
    VisitValue(f, addr, writer);
    return std::move(writer.out);
}

// Works from the keys of `value`, so a key found only in `base` leaves no mark. For {"a": 1, "p":
// {"x": 1, "y": 2}} against {"a": 1, "p": {"x": 1, "y": 3}} the result is {"p": {"y": 2}}.
Json Diff(const Json& value, const Json& base) {
    Json out = Json::object();
    for (auto& [key, v] : value.items()) {
        // A key missing from the base compares as null, so a null value for it is left out as
        // well.
        const Json& b = base.contains(key) ? base[key] : Json();
        if (v == b) continue;
        out[key] = v.is_object() && b.is_object() ? Diff(v, b) : v;
    }
    return out;
}

namespace {
// References in defaults and fresh elements are null, so a null reference in a file counts as
// unchanged.
Json NoRef(const FieldInfo&, const RefBase&) {
    return Json();
}

Json Numbers(const Json& v) {
    if (!v.is_array()) return v;
    Json out = Json::array();
    // Going through float removes digits a float cannot hold: 0.1000000001 becomes 0.1. Elements
    // that are not numbers pass through.
    for (auto& e : v) out.push_back(e.is_number() ? Number(e.get<float>()) : e);
    return out;
}

// `o`'s keys in the order given, then any others as they come.
Json Ordered(const Json& o, std::initializer_list<const char*> order) {
    Json out = Json::object();
    for (const char* key : order)
        if (o.contains(key)) out[key] = o[key];
    for (auto& [key, value] : o.items())
        if (!out.contains(key)) out[key] = value;
    return out;
}

// The order in which the keys of objects, prefab instances and overrides are written; Ordered puts
// unlisted keys after these.
const std::initializer_list<const char*> kObjectKeys = {
    "id",    "prefab",   "name",     "parent", "tag",        "active",
    "layer", "position", "rotation", "scale",  "components", "overrides"};
const char* const kVectorKeys[] = {"position", "rotation", "scale"};

void DropObjectDefaults(Json& o) {
    auto drop = [&](const char* key, const Json& value) {
        if (o.contains(key) && o[key] == value) o.erase(key);
    };
    // A name equal to the id is redundant and is not written.
    if (o.contains("name") && o.contains("id") && o["name"] == o["id"]) o.erase("name");
    drop("tag", "Untagged");
    drop("active", true);
    drop("layer", 0);
    drop("position", Json::array({0, 0, 0}));
    // A position may come with or without its depth, so both zero forms are dropped.
    drop("position", Json::array({0, 0}));
    drop("rotation", Json::array({0, 0, 0}));
    drop("scale", Json::array({1, 1, 1}));
    drop("components", Json::array());
    // Most things lie in the plane: the depth is written only when it is not 0.
    if (o.contains("position") && o["position"].size() == 3 && o["position"][2] == 0)
        o["position"].erase(2);
}
}  // namespace

// Both maps fill on demand and are kept for the life of the Canonical. Map entries do not move, so
// a reference to one type's defaults stays valid when another type is added.
struct Canonical::Impl {
    std::map<const TypeInfo*, std::unique_ptr<SceneComponent>> scratch;
    std::map<const TypeInfo*, Json> defaults;
};

Canonical::Canonical() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
Canonical::~Canonical() = default;

Json Canonical::Object(const Json& o) {
    Json out = Ordered(o, kObjectKeys);
    // Rounding comes before DropObjectDefaults, so defaults are compared with the numbers as they
    // will be written.
    for (const char* key : kVectorKeys)
        if (out.contains(key)) out[key] = Numbers(out[key]);
    if (out.contains("components") && out["components"].is_array()) {
        Json comps = Json::array();
        for (auto& c : out["components"]) comps.push_back(Component(c));
        out["components"] = comps;
    }
    DropObjectDefaults(out);
    return out;
}

// Unlike Object, this drops no defaults: a scale of [1, 1, 1] may differ from the prefab's, and
// the change would be lost.
Json Canonical::Instance(const Json& o) {
    Json out = Ordered(o, kObjectKeys);
    for (const char* key : kVectorKeys)
        if (out.contains(key)) out[key] = Numbers(out[key]);
    if (out.contains("overrides")) out["overrides"] = Overrides(out["overrides"]);
    return out;
}

Json Canonical::Overrides(const Json& overrides) {
    if (!overrides.is_object()) return overrides;
    Json out = Json::object();
    for (auto& [id, o] : overrides.items()) {
        if (!o.is_object()) {
            out[id] = o;
            continue;
        }
        Json one = Ordered(o, kObjectKeys);
        for (const char* key : kVectorKeys)
            if (one.contains(key)) one[key] = Numbers(one[key]);
        if (one.contains("components") && one["components"].is_object())
            for (auto& [key, binding] : one["components"].items()) {
                // The type name is the part of the key before '#': "UIText#1" looks up UIText, and
                // a key without '#' is used whole.
                const TypeInfo* type = Registry::Get().Find(key.substr(0, key.find('#')));
                // A named reference: the web build's clang cannot capture a structured binding.
                Json& fields = binding;
                if (!type || !fields.is_object()) continue;
                // Starts from all the keys present, so those that are no field of the type are
                // kept; the loop below rewrites just the known ones.
                Json written = Ordered(fields, {"enabled"});
                ForEachField(type, [&](const FieldInfo& f) {
                    // No base is passed, so an override that sets a field back to its type's
                    // default is kept.
                    if (fields.contains(f.name))
                        written[f.name] = Value(f, fields[f.name], nullptr, nullptr);
                });
                fields = Ordered(written, {"enabled"});
            }
        out[id] = one;
    }
    return out;
}

Json Canonical::Component(const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return c;
    const TypeInfo* type = Registry::Get().Find(c["type"].get<std::string>());
    // A type that is unknown or cannot be created has no defaults to compare with, so its
    // component is returned unchanged.
    if (!type || !type->create) return c;
    Json out = Json::object();
    out["type"] = c["type"];
    if (c.contains("enabled") && c["enabled"] != true) out["enabled"] = c["enabled"];
    const Json& defaults = Defaults(*type);
    SceneComponent* scratch = Scratch(*type);
    // Fields are written in the type's own order, whatever order the file has.
    ForEachField(type, [&](const FieldInfo& f) {
        if (!c.contains(f.name)) return;
        const Json& base = defaults[f.name];
        Json v = Value(f, c[f.name], &base, f.address(scratch));
        // Value has already removed a record's default members, so an all-default record arrives
        // as {} and would not equal the full base; hence the second test.
        if (v == base || (f.kind == FieldKind::Record && v.empty())) return;
        out[f.name] = v;
    });
    // Keys that are no field stay, for the loader to name.
    for (auto& [key, value] : c.items())
        if (!out.contains(key) && key != "enabled" && !type->FindField(key)) out[key] = value;
    return out;
}

// Rewrites one value by its field's kind. `base` is the default as JSON, used to drop unchanged
// record members; `scratch` is the live default, from which arrays make a fresh element. With both
// null no member is dropped as a default. Whether the value as a whole equals its default is for
// the caller to test. Values of an unexpected JSON type pass through.
Json Canonical::Value(const FieldInfo& f, const Json& v, const Json* base, void* scratch) {
    switch (f.kind) {
        case FieldKind::Float:
            return v.is_number() ? Number(v.get<float>()) : v;
        case FieldKind::Vec2:
        case FieldKind::Vec3:
            return Numbers(v);
        case FieldKind::Color: {
            Json out = Numbers(v);
            // [1, 0, 0, 1] becomes [1, 0, 0].
            if (out.is_array() && out.size() == 4 && out[3] == 1) out.erase(3);
            return out;
        }
        case FieldKind::Record: {
            const RecordInfo* record = f.Record();
            if (!record || !v.is_object()) return v;
            Json out = Json::object();
            for (auto& rf : record->fields) {
                if (!v.contains(rf.name)) continue;
                const Json* sub = base && base->contains(rf.name) ? &(*base)[rf.name] : nullptr;
                Json value = Value(rf, v[rf.name], sub, scratch ? rf.address(scratch) : nullptr);
                if (sub && (value == *sub || (rf.kind == FieldKind::Record && value.empty())))
                    continue;
                out[rf.name] = value;
            }
            // Unknown keys are kept. A member dropped above as a default is also missing from
            // `out`, and the test against `base` stops it from being put back here.
            for (auto& [key, value] : v.items())
                if (!out.contains(key) && !(base && base->contains(key))) out[key] = value;
            return out;
        }
        case FieldKind::Array: {
            if (!v.is_array()) return v;
            Json out = Json::array();
            if (!scratch) {
                for (auto& e : v) out.push_back(Value(*f.element, e, nullptr, nullptr));
                return out;
            }
            // An element starts as a fresh one, so only what differs from that is written:
            // the scratch array grows by one fresh element for the comparison.
            size_t n = f.size(scratch);
            f.resize(scratch, n + 1);
            // Taken after the resize, since growing an array may move its elements.
            void* fresh = f.at(scratch, n);
            Json element = FieldValue(*f.element, fresh, NoRef);
            // Elements are not skipped, because their positions count: a record element equal to a
            // fresh one is written as {}. Passing `fresh` on lets arrays inside the element do the
            // same growing and shrinking.
            for (auto& e : v) out.push_back(Value(*f.element, e, &element, fresh));
            // Back to the default length, as this scratch component is used again for later
            // components of the type.
            f.resize(scratch, n);
            return out;
        }
        default:
            return v;
    }
}

// Creates the type's component on first use and returns the same one afterwards. It stands for the
// defaults, so whoever changes it must restore it.
SceneComponent* Canonical::Scratch(const TypeInfo& type) {
    auto& slot = _impl->scratch[&type];
    if (!slot) slot = type.create();
    return slot.get();
}

const Json& Canonical::Defaults(const TypeInfo& type) {
    auto it = _impl->defaults.find(&type);
    if (it != _impl->defaults.end()) return it->second;
    // Built once per type from the untouched scratch component. FieldValue shortens numbers as
    // Value does, so a float default of 0.17f and a 0.17 in a file both become 0.17 and compare
    // equal.
    Json out = Json::object();
    SceneComponent* scratch = Scratch(type);
    ForEachField(&type, [&](const FieldInfo& f) {
        if (f.kind != FieldKind::Callbacks) out[f.name] = FieldValue(f, f.address(scratch), NoRef);
    });
    return _impl->defaults.emplace(&type, std::move(out)).first->second;
}
}  // namespace ContentLayout
