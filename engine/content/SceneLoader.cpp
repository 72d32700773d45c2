#include "engine/content/SceneLoader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/content/ContentFiles.h"
#include "engine/reflect/FieldWalk.h"

using nlohmann::json;

namespace {
// How a value reads in an error: numbers as written, anything else by its JSON type.
std::string Describe(const json& v) {
    if (v.is_number()) return v.dump();
    return v.type_name();
}
}  // namespace

// Builds a Scene from a parsed scene document. References and parents may point
// forward, so they are collected while reading and resolved once every object exists.
class SceneReader {
public:
    // `openReferences`: ids that name nothing in the document are left empty rather than
    // refused, for a prefab read on its own, without the scene around it.
    SceneReader(const std::string& file, ContentErrors& errors, bool openReferences = false)
        : _file(file), _errors(errors), _openReferences(openReferences) {}
    std::unique_ptr<Scene> Read(const json& doc);

private:
    // Where a part of the document came from: the file for errors, and the prefix that
    // the ids of a prefab instance get ("" in the scene's own file, "ID/" in an instance).
    struct Scope {
        std::string file;
        std::string prefix;
    };
    // A reference read before every object exists. `owner` and `path` say which field
    // holds it, so that a prefab instance's override can replace it.
    struct PendingRef {
        RefBase* ref;
        const FieldInfo* field;
        std::string id;
        std::string prefix;
        std::string file;
        std::string pointer;
        const SceneComponent* owner;
        std::string path;
    };
    // A component to check once every reference is resolved.
    struct PendingCheck {
        SceneComponent* comp;
        std::string file;
        std::string pointer;
    };
    struct PendingParent {
        SceneObject* obj;
        std::string id;
        std::string prefix;
        std::string file;
        std::string pointer;
    };

    void Error(const std::string& pointer, const std::string& message) {
        _errors.Add(_scope->file, pointer, message);
    }
    void Expected(const std::string& pointer, const char* what, const json& v) {
        Error(pointer, std::string("expected ") + what + ", got " + Describe(v));
    }
    bool CheckHeader(const json& doc);
    void CheckKeys(const json& o, std::initializer_list<const char*> allowed,
                   const std::string& pointer, const char* where,
                   const RecordInfo* fields = nullptr);
    void ReadObjects(const json& doc);
    SceneObject* ReadObject(const json& o, const std::string& pointer);
    SceneObject* ReadInstance(const json& o, const std::string& pointer);
    bool EnterPrefab(const std::string& name, const std::string& pointer, const json*& doc);
    void ReadOverrides(const json& overrides, const std::string& pointer, const Scope& inner,
                       const std::string& prefab);
    void ReadComponentOverrides(SceneObject& obj, const json& comps, const std::string& pointer);
    SceneComponent* FindOverridden(SceneObject& obj, const std::string& key,
                                   const std::string& pointer);
    void ReadFields(SceneComponent& comp, const TypeInfo& type, const json& c,
                    const std::string& pointer);
    void ReadObjectKeys(SceneObject& obj, const json& o, const std::string& pointer);
    void ClaimId(SceneObject& obj, const json& v, const std::string& pointer);
    void ReadComponent(SceneObject& obj, const json& c, const std::string& pointer);
    struct ValueReader;
    void ReadValue(const FieldInfo& f, const json& v, void* addr, const std::string& pointer);
    void ReadRecord(const FieldInfo& f, const json& v, void* addr, const std::string& pointer);
    void ReadArray(const FieldInfo& f, const json& v, void* addr, const std::string& pointer);
    bool ReadBool(const json& v, const std::string& pointer, bool& out);
    bool ReadInt(const json& v, const std::string& pointer, int& out);
    bool ReadFloat(const json& v, const std::string& pointer, float& out);
    bool ReadString(const json& v, const std::string& pointer, std::string& out);
    bool CheckChoice(const FieldInfo& f, const json& v, const std::string& pointer);
    bool ReadFloats(const json& v, const std::string& pointer, size_t least, size_t most,
                    const char* what, float* out);
    bool ReadVec3(const json& v, const std::string& pointer, Vec3& out);
    void DropPendingRefs(const std::string& pointer);
    SceneObject* FindScoped(std::string prefix, const std::string& id) const;
    void LinkParents();
    void CheckComponent(const PendingCheck& c);
    // False when a required field is not set.
    bool CheckValue(const FieldInfo& f, void* addr, const std::string& file,
                    const std::string& pointer);
    void ResolveRef(const PendingRef& p);
    Entity* FindComponent(const PendingRef& p, SceneObject* obj, size_t index);

    const std::string& _file;
    ContentErrors& _errors;
    bool _openReferences;
    Scope _fileScope{_file, ""};
    const Scope* _scope = &_fileScope;
    // The component whose fields are being read and where its JSON starts.
    const SceneComponent* _owner = nullptr;
    size_t _ownerPointerLength = 0;
    bool _overriding = false;
    // Prefabs being instanced, outermost first (an instance of itself is refused).
    std::vector<std::string> _prefabStack;
    std::unordered_map<std::string, json> _prefabs;  // parsed once per load
    std::unique_ptr<Scene> _scene;
    std::unordered_map<std::string, std::string> _idPointers;  // id -> where it was first given
    std::unordered_map<std::string, SceneObject*> _ids;
    std::vector<PendingParent> _parents;
    std::vector<PendingCheck> _checks;
    std::vector<PendingRef> _refs;
};

std::unique_ptr<Scene> SceneReader::Read(const json& doc) {
    size_t errorsBefore = _errors.Count();
    if (!CheckHeader(doc)) return nullptr;
    std::string name = std::filesystem::path(_file).stem().string();
    if (doc.contains("name")) ReadString(doc["name"], "/name", name);
    _scene = std::make_unique<Scene>(name);
    // Hooks wait for Engine::Install, when every field of every object is set.
    std::optional<Engine::BuildGuard> building;
    if (Engine::Exists()) building.emplace();
    ReadObjects(doc);
    LinkParents();
    // Active flags were read straight into the objects; work out the hierarchy's now.
    for (auto& o : _scene->_objects)
        if (!o->Parent()) o->RefreshActive();
    for (const PendingRef& p : _refs) ResolveRef(p);
    // Checks look at what the references lead to, so they wait until the end; a scene
    // that is already broken is not checked further, as its errors would repeat.
    // A prefab read on its own is checked where a scene instances it, with what it names.
    if (_errors.Count() == errorsBefore && !_openReferences)
        for (const PendingCheck& c : _checks) CheckComponent(c);
    if (_errors.Count() != errorsBefore) return nullptr;
    return std::move(_scene);
}

bool SceneReader::CheckHeader(const json& doc) {
    if (!doc.is_object()) {
        Expected("", "a scene object", doc);
        return false;
    }
    CheckKeys(doc, {"format", "name", "objects"}, "", "a scene");
    if (!doc.contains("format")) {
        Error("", "missing \"format\" (this loader reads format 1)");
        return false;
    }
    const json& format = doc["format"];
    if (format != 1) {
        Error("/format", "unsupported format " + format.dump() + " (this loader reads format 1)");
        return false;
    }
    return true;
}

void SceneReader::CheckKeys(const json& o, std::initializer_list<const char*> allowed,
                            const std::string& pointer, const char* where,
                            const RecordInfo* fields) {
    for (auto& [key, value] : o.items()) {
        bool known = fields && fields->FindField(key);
        for (const char* a : allowed) known = known || key == a;
        if (!known) Error(PointerTo(pointer, key), "unknown key \"" + key + "\" in " + where);
    }
}

void SceneReader::ReadObjects(const json& doc) {
    if (!doc.contains("objects")) return;
    const json& objects = doc["objects"];
    if (!objects.is_array()) {
        Expected("/objects", "an array of objects", objects);
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) ReadObject(objects[i], PointerTo("/objects", i));
}

// Returns the object made, or for a prefab instance the prefab's first object.
SceneObject* SceneReader::ReadObject(const json& o, const std::string& pointer) {
    if (!o.is_object()) {
        Expected(pointer, "an object", o);
        return nullptr;
    }
    if (o.contains("prefab")) return ReadInstance(o, pointer);
    CheckKeys(o, {"id", "parent", "components"}, pointer, "an object", &SceneObject::Keys());
    auto owned = std::make_unique<SceneObject>();
    SceneObject& obj = *owned;
    obj._scene = _scene.get();
    _scene->_objects.push_back(std::move(owned));
    ClaimId(obj, o.contains("id") ? o["id"] : json(), pointer);
    ReadObjectKeys(obj, o, pointer);
    if (!o.contains("components")) return &obj;
    const json& comps = o["components"];
    std::string listPointer = pointer + "/components";
    if (!comps.is_array()) {
        Expected(listPointer, "an array of components", comps);
        return &obj;
    }
    for (size_t i = 0; i < comps.size(); ++i)
        ReadComponent(obj, comps[i], PointerTo(listPointer, i));
    return &obj;
}

// An instance copies the prefab's objects in at this place, their ids prefixed with the
// instance's id and a '/'. The instance's own keys apply to the prefab's first object;
// "overrides" sets fields of any of its objects, by their id inside the prefab. Values
// written here are read in this file's scope, so their references name this file's ids.
SceneObject* SceneReader::ReadInstance(const json& o, const std::string& pointer) {
    CheckKeys(o, {"id", "prefab", "parent", "overrides"}, pointer, "a prefab instance",
              &SceneObject::Keys());
    std::string prefab, id;
    if (!ReadString(o["prefab"], pointer + "/prefab", prefab)) return nullptr;
    if (!o.contains("id")) {
        Error(pointer, "missing \"id\"");
        return nullptr;
    }
    if (!ReadString(o["id"], pointer + "/id", id)) return nullptr;
    if (id.empty() || id.find_first_of("#/") != std::string::npos) {
        Error(pointer + "/id", "an instance id is a non-empty text without '#' or '/'");
        return nullptr;
    }
    const json* doc = nullptr;
    if (!EnterPrefab(prefab, pointer + "/prefab", doc)) return nullptr;
    const Scope* outer = _scope;
    Scope inner{ContentFiles::Path("prefabs/" + prefab + ".json"), outer->prefix + id + "/"};
    size_t first = _scene->_objects.size(), errorsBefore = _errors.Count();
    _scope = &inner;
    ReadObjects(*doc);
    _scope = outer;
    _prefabStack.pop_back();
    if (_scene->_objects.size() == first) {
        if (_errors.Count() == errorsBefore)
            Error(pointer + "/prefab", "prefab \"" + prefab + "\" has no objects");
        return nullptr;
    }
    SceneObject* root = _scene->_objects[first].get();
    // The instance's id names its first object, as if that object had been written here.
    std::string scoped = _scope->prefix + id;
    auto [it, fresh] = _idPointers.emplace(scoped, pointer);
    if (fresh)
        _ids[scoped] = root;
    else
        Error(pointer + "/id", "duplicate id \"" + id + "\" (first at " + it->second + ")");
    ReadObjectKeys(*root, o, pointer);
    if (o.contains("overrides"))
        ReadOverrides(o["overrides"], pointer + "/overrides", inner, prefab);
    return root;
}

bool SceneReader::EnterPrefab(const std::string& name, const std::string& pointer,
                              const json*& doc) {
    if (!IsSceneName(name)) {
        Error(pointer,
              "\"" + name + "\" is not a prefab name (letters, digits, spaces, '-' and '_')");
        return false;
    }
    for (const std::string& open : _prefabStack)
        if (open == name) {
            Error(pointer, "prefab \"" + name + "\" instances itself");
            return false;
        }
    auto cached = _prefabs.find(name);
    if (cached == _prefabs.end()) {
        std::string path = ContentFiles::Path("prefabs/" + name + ".json");
        auto text = ContentFiles::Read(path);
        json parsed;
        if (!text) {
            Error(pointer, "no prefab \"" + name + "\" (cannot read " + path + ")");
            return false;
        }
        Scope file{path, ""};
        const Scope* outer = _scope;
        _scope = &file;
        bool ok = ParseJsonText(*text, path, _errors, parsed) && CheckHeader(parsed);
        _scope = outer;
        if (!ok) return false;
        cached = _prefabs.emplace(name, std::move(parsed)).first;
    }
    _prefabStack.push_back(name);
    doc = &cached->second;
    return true;
}

void SceneReader::ReadOverrides(const json& overrides, const std::string& pointer,
                                const Scope& inner, const std::string& prefab) {
    if (!overrides.is_object()) {
        Expected(pointer, "an object of overrides by id", overrides);
        return;
    }
    for (auto& [localId, o] : overrides.items()) {
        std::string at = PointerTo(pointer, localId);
        auto it = _ids.find(inner.prefix + localId);
        if (it == _ids.end()) {
            Error(at, "prefab \"" + prefab + "\" has no object with id \"" + localId + "\"");
            continue;
        }
        if (!o.is_object()) {
            Expected(at, "an object", o);
            continue;
        }
        CheckKeys(o, {"parent", "components"}, at, "an override", &SceneObject::Keys());
        ReadObjectKeys(*it->second, o, at);
        if (o.contains("components"))
            ReadComponentOverrides(*it->second, o["components"], at + "/components");
    }
}

// Components are named by type, "Type#N" for the N-th of that type on the object.
void SceneReader::ReadComponentOverrides(SceneObject& obj, const json& comps,
                                         const std::string& pointer) {
    if (!comps.is_object()) {
        Expected(pointer, "an object of components by type", comps);
        return;
    }
    for (auto& [key, fields] : comps.items()) {
        std::string at = PointerTo(pointer, key);
        SceneComponent* comp = FindOverridden(obj, key, at);
        if (!comp) continue;
        if (!fields.is_object()) {
            Expected(at, "an object of fields", fields);
            continue;
        }
        _overriding = true;
        ReadFields(*comp, *comp->Type(), fields, at);
        _overriding = false;
    }
}

SceneComponent* SceneReader::FindOverridden(SceneObject& obj, const std::string& key,
                                            const std::string& pointer) {
    std::string typeName = key;
    size_t index = 0, hash = key.find('#');
    if (hash != std::string::npos) {
        typeName = key.substr(0, hash);
        const char* first = key.data() + hash + 1;
        const char* last = key.data() + key.size();
        auto [end, ec] = std::from_chars(first, last, index);
        if (ec != std::errc() || end != last || first == last) {
            Error(pointer, "\"" + key + "\" is not TYPE or TYPE#N");
            return nullptr;
        }
    }
    size_t seen = 0;
    for (auto& c : obj.Components())
        if (c->ComponentTypeName() == typeName && seen++ == index) return c.get();
    Error(pointer, "object \"" + obj.id + "\" has " + std::to_string(seen) + " " + typeName +
                       (seen ? ", not #" + std::to_string(index) : ""));
    return nullptr;
}

void SceneReader::ClaimId(SceneObject& obj, const json& v, const std::string& pointer) {
    std::string at = pointer + "/id";
    if (v.is_null()) {
        Error(pointer, "missing \"id\"");
        return;
    }
    if (!ReadString(v, at, obj.id)) return;
    // '#' is kept for component references ("id#1").
    if (obj.id.empty() || obj.id.find_first_of("#/") != std::string::npos) {
        Error(at, "an id is a non-empty text without '#' or '/'");
        return;
    }
    // Unnamed objects are called by their id inside their own file.
    obj.name = obj.id;
    obj.id = _scope->prefix + obj.id;
    auto [it, fresh] = _idPointers.emplace(obj.id, pointer);
    if (!fresh) {
        Error(at, "duplicate id \"" + obj.name + "\" (first at " + it->second + ")");
        return;
    }
    _ids[obj.id] = &obj;
}

void SceneReader::ReadObjectKeys(SceneObject& obj, const json& o, const std::string& pointer) {
    for (const FieldInfo& f : SceneObject::Keys().fields)
        if (auto it = o.find(f.name); it != o.end())
            ReadValue(f, *it, f.address(&obj), PointerTo(pointer, f.name));
    if (auto it = o.find("parent"); it != o.end()) {
        std::string id, at = pointer + "/parent";
        if (ReadString(*it, at, id))
            _parents.push_back(PendingParent{&obj, id, _scope->prefix, _scope->file, at});
    }
}

void SceneReader::ReadComponent(SceneObject& obj, const json& c, const std::string& pointer) {
    if (!c.is_object()) {
        Expected(pointer, "a component", c);
        return;
    }
    std::string typeName;
    if (!c.contains("type")) {
        Error(pointer, "missing \"type\"");
        return;
    }
    if (!ReadString(c["type"], pointer + "/type", typeName)) return;
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || !type->create) {
        Error(pointer + "/type",
              std::string(type ? "abstract" : "unknown") + " component type \"" + typeName + "\"");
        return;
    }
    SceneComponent* comp = obj.AddComponent(type->create());
    ReadFields(*comp, *type, c, pointer);
    _checks.push_back(PendingCheck{comp, _scope->file, pointer});
}

void SceneReader::ReadFields(SceneComponent& comp, const TypeInfo& type, const json& c,
                             const std::string& pointer) {
    _owner = &comp;
    _ownerPointerLength = pointer.size();
    for (auto& [key, value] : c.items()) {
        std::string at = PointerTo(pointer, key);
        if (key == "type") continue;
        if (key == "enabled") {
            bool enabled = true;
            if (ReadBool(value, at, enabled)) comp.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f)
            Error(at, "unknown field \"" + key + "\" of " + type.name);
        else
            ReadValue(*f, value, f->address(&comp), at);
    }
    _owner = nullptr;
}

bool SceneReader::CheckChoice(const FieldInfo& f, const json& v, const std::string& pointer) {
    if (f.choices.empty()) return true;
    const std::string& word = v.get_ref<const std::string&>();
    for (const std::string& c : f.choices)
        if (c == word) return true;
    std::string list;
    for (const std::string& c : f.choices) list += (list.empty() ? "" : ", ") + c;
    Error(pointer, "\"" + word + "\" is not one of " + list);
    return false;
}

// Reads one JSON value into a field, led by the field's kind.
struct SceneReader::ValueReader {
    SceneReader& r;
    const json& v;
    const std::string& pointer;
    void Bool(const FieldInfo&, bool& out) { r.ReadBool(v, pointer, out); }
    void Int(const FieldInfo&, int& out) { r.ReadInt(v, pointer, out); }
    void Float(const FieldInfo&, float& out) { r.ReadFloat(v, pointer, out); }
    void String(const FieldInfo& f, std::string& out) {
        if (r.ReadString(v, pointer, out)) r.CheckChoice(f, v, pointer);
    }
    void Vec2(const FieldInfo&, ::Vec2& out) {
        float xy[2];
        if (r.ReadFloats(v, pointer, 2, 2, "[x, y]", xy)) out = {xy[0], xy[1]};
    }
    void Vec3(const FieldInfo&, ::Vec3& out) { r.ReadVec3(v, pointer, out); }
    void Color(const FieldInfo&, ::Color& out) {
        float c[4] = {1, 1, 1, 1};
        if (r.ReadFloats(v, pointer, 3, 4, "[r, g, b] or [r, g, b, a]", c))
            out = {c[0], c[1], c[2], c[3]};
    }
    void Ref(const FieldInfo& f, RefBase& out) {
        // null says "no reference" (an array may hold gaps).
        r.DropPendingRefs(pointer);
        if (v.is_string())
            r._refs.push_back(PendingRef{&out, &f, v.get<std::string>(), r._scope->prefix,
                                         r._scope->file, pointer, r._owner,
                                         pointer.substr(r._ownerPointerLength)});
        else if (v.is_null())
            out.Reset(nullptr);
        else
            r.Expected(pointer, "an object id", v);
    }
    void Enum(const FieldInfo& f, void* addr) {
        std::string word;
        if (!r.ReadString(v, pointer, word) || !r.CheckChoice(f, v, pointer)) return;
        for (size_t i = 0; i < f.choices.size(); ++i)
            if (f.choices[i] == word) f.setEnumIndex(addr, i);
    }
    void Asset(const FieldInfo& f, void* addr) {
        std::string name;
        if (!r.ReadString(v, pointer, name)) return;
        std::string error = f.resolveAsset(addr, name);
        if (!error.empty()) r.Error(pointer, error);
    }
    void Record(const FieldInfo& f, void* addr) { r.ReadRecord(f, v, addr, pointer); }
    void Array(const FieldInfo& f, void* addr) { r.ReadArray(f, v, addr, pointer); }
    void Callbacks(const FieldInfo& f, void*) {
        r.Error(pointer, "\"" + f.name + "\" is a callback list, set up in code, not in content");
    }
};

void SceneReader::ReadValue(const FieldInfo& f, const json& v, void* addr,
                            const std::string& pointer) {
    ValueReader reader{*this, v, pointer};
    VisitValue(f, addr, reader);
}

void SceneReader::ReadRecord(const FieldInfo& f, const json& v, void* addr,
                             const std::string& pointer) {
    const RecordInfo* record = f.Record();
    if (!record) {
        Error(pointer, "the record type of \"" + f.name + "\" is not registered");
        return;
    }
    if (!v.is_object()) {
        Expected(pointer, ("a " + record->name + " object").c_str(), v);
        return;
    }
    for (auto& [key, value] : v.items()) {
        const FieldInfo* rf = record->FindField(key);
        std::string at = PointerTo(pointer, key);
        if (!rf)
            Error(at, "unknown field \"" + key + "\" of " + record->name);
        else
            ReadValue(*rf, value, rf->address(addr), at);
    }
}

void SceneReader::ReadArray(const FieldInfo& f, const json& v, void* addr,
                            const std::string& pointer) {
    if (!v.is_array()) {
        Expected(pointer, "an array", v);
        return;
    }
    // Sized once, so that element addresses held for late references stay put; an
    // override that replaces the array drops the references its old elements held.
    DropPendingRefs(pointer);
    f.resize(addr, v.size());
    for (size_t i = 0; i < v.size(); ++i)
        ReadValue(*f.element, v[i], f.at(addr, i), PointerTo(pointer, i));
}

bool SceneReader::ReadBool(const json& v, const std::string& pointer, bool& out) {
    if (!v.is_boolean()) {
        Expected(pointer, "true or false", v);
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool SceneReader::ReadInt(const json& v, const std::string& pointer, int& out) {
    if (!v.is_number_integer()) {
        Expected(pointer, "an integer", v);
        return false;
    }
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                       : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) {
        Error(pointer, v.dump() + " is out of range for an integer");
        return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
}

bool SceneReader::ReadFloat(const json& v, const std::string& pointer, float& out) {
    if (!v.is_number()) {
        Expected(pointer, "a number", v);
        return false;
    }
    double d = v.get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite float (FLT_MAX at most).
    static const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
        Error(pointer, v.dump() + " is out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool SceneReader::ReadString(const json& v, const std::string& pointer, std::string& out) {
    if (!v.is_string()) {
        Expected(pointer, "a string", v);
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool SceneReader::ReadFloats(const json& v, const std::string& pointer, size_t least, size_t most,
                             const char* what, float* out) {
    if (!v.is_array() || v.size() < least || v.size() > most) {
        std::string got = v.is_array() ? std::to_string(v.size()) + " values" : Describe(v);
        Error(pointer, std::string("expected ") + what + ", got " + got);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) ok = ReadFloat(v[i], PointerTo(pointer, i), out[i]) && ok;
    return ok;
}

bool SceneReader::ReadVec3(const json& v, const std::string& pointer, Vec3& out) {
    float xyz[3] = {0, 0, 0};
    if (!ReadFloats(v, pointer, 2, 3, "[x, y, z] or [x, y]", xyz)) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// Forgets the pending references of the field at `pointer` (and below it) of the
// component being read: a prefab's value that an instance's override replaces.
void SceneReader::DropPendingRefs(const std::string& pointer) {
    if (!_overriding) return;
    std::string path = pointer.substr(_ownerPointerLength);
    std::erase_if(_refs, [&](const PendingRef& p) {
        return p.owner == _owner &&
               (p.path == path || p.path.compare(0, path.size() + 1, path + "/") == 0);
    });
}

// An id names an object of its own file first, then of the files around it, outwards:
// a prefab may name the objects of the scenes that instance it.
SceneObject* SceneReader::FindScoped(std::string prefix, const std::string& id) const {
    while (true) {
        auto it = _ids.find(prefix + id);
        if (it != _ids.end()) return it->second;
        if (prefix.empty()) return nullptr;
        prefix.pop_back();
        size_t slash = prefix.rfind('/');
        prefix.resize(slash == std::string::npos ? 0 : slash + 1);
    }
}

void SceneReader::LinkParents() {
    for (const PendingParent& p : _parents) {
        SceneObject* parent = FindScoped(p.prefix, p.id);
        if (!parent) {
            if (!_openReferences)
                _errors.Add(p.file, p.pointer, "no object with id \"" + p.id + "\"");
            continue;
        }
        bool cycle = false;
        for (SceneObject* a = parent; a && !cycle; a = a->Parent()) cycle = a == p.obj;
        if (cycle)
            _errors.Add(p.file, p.pointer,
                        "parent cycle: \"" + p.obj->id + "\" would be its own ancestor");
        else
            p.obj->SetParent(parent, false);
    }
}

void SceneReader::ResolveRef(const PendingRef& p) {
    std::string id = p.id;
    size_t index = 0;
    size_t hash = id.find('#');
    if (p.field->kind == FieldKind::ComponentRef && hash != std::string::npos) {
        const char* first = id.data() + hash + 1;
        const char* last = id.data() + id.size();
        auto [end, ec] = std::from_chars(first, last, index);
        if (ec != std::errc() || end != last || first == last) {
            _errors.Add(p.file, p.pointer, "\"" + id + "\" is not ID or ID#N");
            return;
        }
        id.resize(hash);
    }
    SceneObject* target = FindScoped(p.prefix, id);
    if (!target) {
        if (!_openReferences) _errors.Add(p.file, p.pointer, "no object with id \"" + id + "\"");
        return;
    }
    if (p.field->kind == FieldKind::ObjectRef) {
        p.ref->Reset(target);
        return;
    }
    if (Entity* component = FindComponent(p, target, index)) p.ref->Reset(component);
}

Entity* SceneReader::FindComponent(const PendingRef& p, SceneObject* obj, size_t index) {
    size_t seen = 0;
    for (auto& c : obj->Components()) {
        if (!p.field->accepts(c.get())) continue;
        if (seen++ == index) return c.get();
    }
    if (seen == 0)
        _errors.Add(p.file, p.pointer, "object \"" + obj->id + "\" has no " + p.field->targetType);
    else
        _errors.Add(p.file, p.pointer,
                    "object \"" + obj->id + "\" has " + std::to_string(seen) + " " +
                        p.field->targetType + ", not #" + std::to_string(index));
    return nullptr;
}

namespace {
// Whether a required field holds something (see FieldInfo::required).
bool IsSet(const FieldInfo& f, void* addr) {
    switch (f.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return static_cast<RefBase*>(addr)->Raw() != nullptr;
        case FieldKind::Asset:
            return !f.assetName(addr).empty();
        case FieldKind::String:
            return !static_cast<std::string*>(addr)->empty();
        case FieldKind::Array: {
            size_t n = f.size(addr);
            for (size_t i = 0; i < n; ++i)
                if (!IsSet(*f.element, f.at(addr, i))) return false;
            return n > 0;
        }
        default:
            return true;
    }
}
}  // namespace

void SceneReader::CheckComponent(const PendingCheck& c) {
    const TypeInfo* type = c.comp->Type();
    ForEachField(type, [&](const FieldInfo& f) {
        CheckValue(f, f.address(c.comp), c.file, PointerTo(c.pointer, f.name));
    });
    ContentReport report = [&](const std::string& key, const std::string& message) {
        _errors.Add(c.file, key.empty() ? c.pointer : PointerTo(c.pointer, key), message);
    };
    for (const TypeInfo* t = type; t; t = t->Base())
        if (t->check) t->check(*c.comp, report);
}

bool SceneReader::CheckValue(const FieldInfo& f, void* addr, const std::string& file,
                             const std::string& pointer) {
    if (f.required && !IsSet(f, addr)) {
        _errors.Add(file, pointer, "\"" + f.name + "\" must be set");
        return false;
    }
    bool ok = true;
    if (f.kind == FieldKind::Array) {
        for (size_t i = 0, n = f.size(addr); i < n; ++i)
            ok = CheckValue(*f.element, f.at(addr, i), file, PointerTo(pointer, i)) && ok;
        return ok;
    }
    const RecordInfo* record = f.kind == FieldKind::Record ? f.Record() : nullptr;
    if (!record) return true;
    for (const FieldInfo& rf : record->fields)
        ok = CheckValue(rf, rf.address(addr), file, PointerTo(pointer, rf.name)) && ok;
    // A record's own check assumes its required fields are there.
    if (ok && record->check)
        record->check(addr, [&](const std::string& key, const std::string& message) {
            _errors.Add(file, key.empty() ? pointer : PointerTo(pointer, key), message);
        });
    return ok;
}

std::unique_ptr<Scene> LoadSceneText(const std::string& text, const std::string& fileForErrors,
                                     ContentErrors& errors) {
    json doc;
    if (!ParseJsonText(text, fileForErrors, errors, doc)) return nullptr;
    return SceneReader(fileForErrors, errors).Read(doc);
}

std::unique_ptr<Scene> LoadPrefabText(const std::string& text, const std::string& fileForErrors,
                                      ContentErrors& errors) {
    json doc;
    if (!ParseJsonText(text, fileForErrors, errors, doc)) return nullptr;
    return SceneReader(fileForErrors, errors, true).Read(doc);
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& path, ContentErrors& errors) {
    auto text = ContentFiles::Read(path);
    if (!text) {
        errors.Add(path, "", "cannot read the file");
        return nullptr;
    }
    return LoadSceneText(*text, path, errors);
}

SceneSource ContentSceneSource() {
    return [](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
        if (!IsSceneName(name)) {
            error = "\"" + name + "\" is not a scene name (letters, digits, spaces, '-' and '_')";
            return nullptr;
        }
        ContentErrors errors;
        auto scene = LoadSceneFile(ContentFiles::Path("scenes/" + name + ".json"), errors);
        if (!scene) error = errors.Text();
        return scene;
    };
}
