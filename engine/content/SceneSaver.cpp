#include "engine/content/SceneSaver.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/content/ContentLayout.h"
#include "engine/reflect/FieldWalk.h"
#include "engine/scene/Scene.h"

using ContentLayout::Json;

namespace {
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
    Json Value(const FieldInfo& f, void* addr);
    Json ComponentId(const FieldInfo& f, const SceneComponent* target);

    const Scene& _scene;
    std::unordered_map<const SceneObject*, std::string> _ids;
    ContentLayout::Canonical _canonical;
};

std::string SceneWriter::Write() {
    AssignIds();
    Json doc = Json::object();
    doc["format"] = 1;
    doc["name"] = _scene.Name();
    doc["objects"] = Json::array();
    for (auto& o : _scene.Objects())
        if (o->IsAlive()) doc["objects"].push_back(Object(*o));
    return ContentLayout::Text(doc);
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
    return _canonical.Object(j);
}

// Every field; the canonical form leaves out those equal to a fresh instance's.
Json SceneWriter::Component(const SceneComponent& c) {
    Json j = Json::object();
    j["type"] = c.ComponentTypeName();
    j["enabled"] = c.Enabled();
    // Field addresses are computed from a mutable owner; the writer only reads through them.
    auto* self = const_cast<SceneComponent*>(&c);
    ForEachField(c.Type(), [&](const FieldInfo& f) {
        if (f.kind != FieldKind::Callbacks) j[f.name] = Value(f, f.address(self));
    });
    return j;
}

Json SceneWriter::Value(const FieldInfo& f, void* addr) {
    return ContentLayout::FieldValue(f, addr, [this](const FieldInfo& field, const RefBase& ref) {
        if (field.kind == FieldKind::ComponentRef)
            return ComponentId(field, static_cast<SceneComponent*>(ref.Raw()));
        auto it = _ids.find(static_cast<SceneObject*>(ref.Raw()));
        return it == _ids.end() ? Json() : Json(it->second);
    });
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
