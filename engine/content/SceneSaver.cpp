#include "engine/content/SceneSaver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Scene.h"

using Json = nlohmann::ordered_json;

namespace {
// Whole floats print as integers; others as the shortest text that reads back the same float.
Json Number(float f) {
    if (std::nearbyint(f) == f && std::fabs(f) < 1e15f) return static_cast<long long>(f);
    // The fewest significant digits that read back as the same float (std::to_chars for
    // floats is missing from the web build's library).
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return std::strtod(buf, nullptr);
}

Json Vector(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(Number(v));
    return out;
}

// The keys of `value` whose values differ from `base`, records compared key by key.
Json DiffRecord(const Json& value, const Json& base) {
    Json out = Json::object();
    for (auto& [key, v] : value.items()) {
        const Json& b = base.contains(key) ? base[key] : Json();
        if (v == b) continue;
        out[key] = v.is_object() && b.is_object() ? DiffRecord(v, b) : v;
    }
    return out;
}

std::string Scalar(const Json& v) {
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

// Ids for code-made objects: the name with anything but letters, digits, '-' and '_'
// turned into '_'.
std::string IdBase(const std::string& name) {
    std::string out = name.empty() ? "object" : name;
    for (char& c : out) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) c = '_';
    }
    return out;
}
}  // namespace

class SceneWriter {
public:
    explicit SceneWriter(const Scene& scene) : _scene(scene) {}
    std::string Write();

private:
    void AssignIds();
    Json Object(const SceneObject& o);
    Json Component(const SceneComponent& c);
    struct ValueWriter;
    Json Value(const FieldInfo& f, void* addr);
    Json ComponentId(const FieldInfo& f, const SceneComponent* target);
    SceneComponent* Default(const TypeInfo* type);

    const Scene& _scene;
    std::unordered_map<const SceneObject*, std::string> _ids;
    std::map<const TypeInfo*, std::unique_ptr<SceneComponent>> _defaults;
};

std::string SceneWriter::Write() {
    AssignIds();
    Json doc = Json::object();
    doc["format"] = 1;
    doc["name"] = _scene.Name();
    doc["objects"] = Json::array();
    for (auto& o : _scene.Objects())
        if (o->IsAlive()) doc["objects"].push_back(Object(*o));
    std::string out;
    Print(doc, 0, out);
    return out + "\n";
}

void SceneWriter::AssignIds() {
    std::unordered_set<std::string> taken;
    for (auto& o : _scene.Objects())
        if (o->IsAlive() && !o->id.empty() && o->id.find('#') == std::string::npos &&
            taken.insert(o->id).second)
            _ids[o.get()] = o->id;
    std::unordered_map<std::string, int> suffix;
    for (auto& o : _scene.Objects()) {
        if (!o->IsAlive() || _ids.count(o.get())) continue;
        std::string base = IdBase(o->name), id = base;
        while (!taken.insert(id).second) id = base + "-" + std::to_string(++suffix[base] + 1);
        _ids[o.get()] = id;
    }
}

Json SceneWriter::Object(const SceneObject& o) {
    Json j = Json::object();
    j["id"] = _ids[&o];
    // Read-only through the mutable addresses the field walk hands out.
    auto* self = const_cast<SceneObject*>(&o);
    for (const FieldInfo& f : SceneObject::Keys().fields) {
        j[f.name] = Value(f, f.address(self));
        // The parent goes right under the name, where a reader of the file looks for it.
        if (f.name == "name" && o.Parent()) j["parent"] = _ids[o.Parent()];
    }
    j["components"] = Json::array();
    for (auto& c : o.Components())
        if (c->IsAlive()) j["components"].push_back(Component(*c));
    return j;
}

Json SceneWriter::Component(const SceneComponent& c) {
    Json j = Json::object();
    j["type"] = c.ComponentTypeName();
    j["enabled"] = c.Enabled();
    const TypeInfo* type = c.Type();
    SceneComponent* base = type ? Default(type) : nullptr;
    if (!base) return j;
    // Field addresses are computed from a mutable owner; the writer only reads through them.
    auto* self = const_cast<SceneComponent*>(&c);
    ForEachField(type, [&](const FieldInfo& f) {
        if (f.kind == FieldKind::Callbacks) return;
        Json v = Value(f, f.address(self)), b = Value(f, f.address(base));
        if (v == b) return;
        j[f.name] = f.kind == FieldKind::Record ? DiffRecord(v, b) : v;
    });
    return j;
}

SceneComponent* SceneWriter::Default(const TypeInfo* type) {
    auto& slot = _defaults[type];
    if (!slot && type->create) slot = type->create();
    return slot.get();
}

// Writes one field's value as JSON, led by the field's kind.
struct SceneWriter::ValueWriter {
    SceneWriter& w;
    Json out;
    void Bool(const FieldInfo&, bool& v) { out = v; }
    void Int(const FieldInfo&, int& v) { out = v; }
    void Float(const FieldInfo&, float& v) { out = Number(v); }
    void String(const FieldInfo&, std::string& v) { out = v; }
    void Vec2(const FieldInfo&, ::Vec2& v) { out = Vector({v.x, v.y}); }
    void Vec3(const FieldInfo&, ::Vec3& v) { out = Vector({v.x, v.y, v.z}); }
    void Color(const FieldInfo&, ::Color& c) {
        out = c.a == 1 ? Vector({c.r, c.g, c.b}) : Vector({c.r, c.g, c.b, c.a});
    }
    void Ref(const FieldInfo& f, RefBase& ref) {
        if (f.kind == FieldKind::ComponentRef) {
            out = w.ComponentId(f, static_cast<SceneComponent*>(ref.Raw()));
            return;
        }
        auto it = w._ids.find(static_cast<SceneObject*>(ref.Raw()));
        out = it == w._ids.end() ? Json() : Json(it->second);
    }
    void Asset(const FieldInfo& f, void* addr) { out = f.assetName(addr); }
    void Record(const FieldInfo& f, void* addr) {
        out = Json::object();
        if (const RecordInfo* r = f.Record())
            for (auto& rf : r->fields) out[rf.name] = w.Value(rf, rf.address(addr));
    }
    void Array(const FieldInfo& f, void* addr) {
        out = Json::array();
        for (size_t i = 0, n = f.size(addr); i < n; ++i)
            out.push_back(w.Value(*f.element, f.at(addr, i)));
    }
};

Json SceneWriter::Value(const FieldInfo& f, void* addr) {
    ValueWriter writer{*this, Json()};
    VisitValue(f, addr, writer);
    return std::move(writer.out);
}

// "id" for the first component of the field's type on its object, "id#N" for the N-th.
Json SceneWriter::ComponentId(const FieldInfo& f, const SceneComponent* target) {
    if (!target) return Json();
    auto it = _ids.find(target->Object());
    if (it == _ids.end()) return Json();
    size_t index = 0;
    for (auto& c : target->Object()->Components()) {
        if (c.get() == target) break;
        if (f.accepts(c.get())) ++index;
    }
    return index == 0 ? it->second : it->second + "#" + std::to_string(index);
}

std::string SaveSceneText(const Scene& scene) {
    return SceneWriter(scene).Write();
}
