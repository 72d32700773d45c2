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
        const std::string* file;
        std::string prefix;
    };
    // A prefab's document, parsed once per load, and the file it came from.
    struct Prefab {
        std::string file;
        json doc;
    };
    // An id taken by an object: the object and where the id was given.
    struct IdClaim {
        SceneObject* object;
        std::string pointer;
    };
    // A reference read before every object exists. `owner` and `path` say which field
    // holds it, so that a prefab instance's override can replace it.
    struct PendingRef {
        RefBase* ref;
        const FieldInfo* field;
        std::string id;
        std::string prefix;
        const std::string* file;
        std::string pointer;
        const SceneComponent* owner;
        std::string path;
    };
    // A component to check once every reference is resolved, at "/objects/O/components/C"
    // of its file: kept as numbers, since its pointer is wanted only for an error.
    struct PendingCheck {
        SceneComponent* comp;
        const std::string* file;
        size_t object;
        size_t component;
    };
    struct PendingParent {
        SceneObject* obj;
        std::string id;
        std::string prefix;
        const std::string* file;
        std::string pointer;
    };

    void Error(const JsonPath& at, const std::string& message) {
        _errors.Add(*_scope->file, at.Pointer(), message);
    }
    void Expected(const JsonPath& at, const char* what, const json& v) {
        Error(at, std::string("expected ") + what + ", got " + Describe(v));
    }
    bool CheckHeader(const json& doc);
    void CheckKeys(const json& o, std::initializer_list<const char*> allowed, const JsonPath& at,
                   const char* where, const RecordInfo* fields = nullptr);
    void ReadObjects(const json& doc);
    SceneObject* ReadObject(const json& o, const JsonPath& objects, size_t index);
    SceneObject* ReadInstance(const json& o, const JsonPath& at);
    const Prefab* EnterPrefab(const std::string& name, const JsonPath& at);
    void ReadOverrides(const json& overrides, const JsonPath& at, const Scope& inner,
                       const std::string& prefab);
    void ReadComponentOverrides(SceneObject& obj, const json& comps, const JsonPath& at);
    SceneComponent* FindOverridden(SceneObject& obj, const std::string& key, const JsonPath& at);
    void ReadFields(SceneComponent& comp, const TypeInfo& type, const json& c, const JsonPath& at);
    void ReadObjectKeys(SceneObject& obj, const json& o, const JsonPath& at);
    void ClaimId(SceneObject& obj, const json* v, const JsonPath& at);
    void ReadComponent(SceneObject& obj, const json& c, const JsonPath& list, size_t object,
                       size_t index);
    struct ValueReader;
    void ReadValue(const FieldInfo& f, const json& v, void* addr, const JsonPath& at);
    void ReadRecord(const FieldInfo& f, const json& v, void* addr, const JsonPath& at);
    void ReadArray(const FieldInfo& f, const json& v, void* addr, const JsonPath& at);
    bool ReadBool(const json& v, const JsonPath& at, bool& out);
    bool ReadInt(const json& v, const JsonPath& at, int& out);
    bool ReadFloat(const json& v, const JsonPath& at, float& out);
    bool ReadString(const json& v, const JsonPath& at, std::string& out);
    bool CheckChoice(const FieldInfo& f, const json& v, const JsonPath& at);
    bool ReadFloats(const json& v, const JsonPath& at, size_t least, size_t most, const char* what,
                    float* out);
    bool ReadVec3(const json& v, const JsonPath& at, Vec3& out);
    void DropPendingRefs(const JsonPath& at);
    SceneObject* FindScoped(std::string prefix, const std::string& id) const;
    void LinkParents();
    void CheckComponent(const PendingCheck& c);
    // False when a required field is not set.
    bool CheckValue(const FieldInfo& f, void* addr, const std::string& file, const JsonPath& at);
    void ResolveRef(const PendingRef& p);
    Entity* FindComponent(const PendingRef& p, SceneObject* obj, size_t index);

    const std::string& _file;
    ContentErrors& _errors;
    bool _openReferences;
    Scope _fileScope{&_file, ""};
    const Scope* _scope = &_fileScope;
    const JsonPath _root;
    // The component whose fields are being read and where its JSON starts.
    const SceneComponent* _owner = nullptr;
    const JsonPath* _ownerPath = nullptr;
    bool _overriding = false;
    // Prefabs being instanced, outermost first (an instance of itself is refused).
    std::vector<std::string> _prefabStack;
    std::unordered_map<std::string, Prefab> _prefabs;  // parsed once per load
    std::unique_ptr<Scene> _scene;
    std::unordered_map<std::string, IdClaim> _ids;
    std::vector<PendingParent> _parents;
    std::vector<PendingCheck> _checks;
    std::vector<PendingRef> _refs;
};

std::unique_ptr<Scene> SceneReader::Read(const json& doc) {
    size_t errorsBefore = _errors.Count();
    if (!CheckHeader(doc)) return nullptr;
    std::string name = std::filesystem::path(_file).stem().string();
    if (doc.contains("name")) ReadString(doc["name"], JsonPath(_root, "name"), name);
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
        Expected(_root, "a scene object", doc);
        return false;
    }
    CheckKeys(doc, {"format", "name", "objects"}, _root, "a scene");
    if (!doc.contains("format")) {
        Error(_root, "missing \"format\" (this loader reads format 1)");
        return false;
    }
    const json& format = doc["format"];
    if (format != 1) {
        Error(JsonPath(_root, "format"),
              "unsupported format " + format.dump() + " (this loader reads format 1)");
        return false;
    }
    return true;
}

void SceneReader::CheckKeys(const json& o, std::initializer_list<const char*> allowed,
                            const JsonPath& at, const char* where, const RecordInfo* fields) {
    for (auto& [key, value] : o.items()) {
        bool known = fields && fields->FindField(key);
        for (const char* a : allowed) known = known || key == a;
        if (!known) Error(JsonPath(at, key), "unknown key \"" + key + "\" in " + where);
    }
}

void SceneReader::ReadObjects(const json& doc) {
    if (!doc.contains("objects")) return;
    const json& objects = doc["objects"];
    JsonPath at(_root, "objects");
    if (!objects.is_array()) {
        Expected(at, "an array of objects", objects);
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) ReadObject(objects[i], at, i);
}

// Returns the object made, or for a prefab instance the prefab's first object.
SceneObject* SceneReader::ReadObject(const json& o, const JsonPath& objects, size_t index) {
    JsonPath at(objects, index);
    if (!o.is_object()) {
        Expected(at, "an object", o);
        return nullptr;
    }
    if (o.contains("prefab")) return ReadInstance(o, at);
    CheckKeys(o, {"id", "parent", "components"}, at, "an object", &SceneObject::Keys());
    auto owned = std::make_unique<SceneObject>();
    SceneObject& obj = *owned;
    obj._scene = _scene.get();
    _scene->_objects.push_back(std::move(owned));
    auto id = o.find("id");
    ClaimId(obj, id == o.end() ? nullptr : &*id, at);
    ReadObjectKeys(obj, o, at);
    if (!o.contains("components")) return &obj;
    const json& comps = o["components"];
    JsonPath list(at, "components");
    if (!comps.is_array()) {
        Expected(list, "an array of components", comps);
        return &obj;
    }
    for (size_t i = 0; i < comps.size(); ++i) ReadComponent(obj, comps[i], list, index, i);
    return &obj;
}

// An instance copies the prefab's objects in at this place, their ids prefixed with the
// instance's id and a '/'. The instance's own keys apply to the prefab's first object;
// "overrides" sets fields of any of its objects, by their id inside the prefab. Values
// written here are read in this file's scope, so their references name this file's ids.
SceneObject* SceneReader::ReadInstance(const json& o, const JsonPath& at) {
    CheckKeys(o, {"id", "prefab", "parent", "overrides"}, at, "a prefab instance",
              &SceneObject::Keys());
    std::string prefab, id;
    JsonPath prefabAt(at, "prefab"), idAt(at, "id");
    if (!ReadString(o["prefab"], prefabAt, prefab)) return nullptr;
    if (!o.contains("id")) {
        Error(at, "missing \"id\"");
        return nullptr;
    }
    if (!ReadString(o["id"], idAt, id)) return nullptr;
    if (id.empty() || id.find_first_of("#/") != std::string::npos) {
        Error(idAt, "an instance id is a non-empty text without '#' or '/'");
        return nullptr;
    }
    const Prefab* entered = EnterPrefab(prefab, prefabAt);
    if (!entered) return nullptr;
    const Scope* outer = _scope;
    Scope inner{&entered->file, outer->prefix + id + "/"};
    size_t first = _scene->_objects.size(), errorsBefore = _errors.Count();
    _scope = &inner;
    ReadObjects(entered->doc);
    _scope = outer;
    _prefabStack.pop_back();
    if (_scene->_objects.size() == first) {
        if (_errors.Count() == errorsBefore)
            Error(prefabAt, "prefab \"" + prefab + "\" has no objects");
        return nullptr;
    }
    SceneObject* root = _scene->_objects[first].get();
    // The instance's id names its first object, as if that object had been written here.
    auto [it, fresh] = _ids.try_emplace(_scope->prefix + id, IdClaim{root, at.Pointer()});
    if (!fresh) Error(idAt, "duplicate id \"" + id + "\" (first at " + it->second.pointer + ")");
    ReadObjectKeys(*root, o, at);
    if (o.contains("overrides"))
        ReadOverrides(o["overrides"], JsonPath(at, "overrides"), inner, prefab);
    return root;
}

auto SceneReader::EnterPrefab(const std::string& name, const JsonPath& at) -> const Prefab* {
    if (!IsSceneName(name)) {
        Error(at, "\"" + name + "\" is not a prefab name (letters, digits, spaces, '-' and '_')");
        return nullptr;
    }
    for (const std::string& open : _prefabStack)
        if (open == name) {
            Error(at, "prefab \"" + name + "\" instances itself");
            return nullptr;
        }
    auto cached = _prefabs.find(name);
    if (cached == _prefabs.end()) {
        Prefab read{ContentFiles::Path("prefabs/" + name + ".json"), json()};
        auto text = ContentFiles::Read(read.file);
        if (!text) {
            Error(at, "no prefab \"" + name + "\" (cannot read " + read.file + ")");
            return nullptr;
        }
        Scope file{&read.file, ""};
        const Scope* outer = _scope;
        _scope = &file;
        bool ok = ParseJsonText(*text, read.file, _errors, read.doc) && CheckHeader(read.doc);
        _scope = outer;
        if (!ok) return nullptr;
        cached = _prefabs.emplace(name, std::move(read)).first;
    }
    _prefabStack.push_back(name);
    return &cached->second;
}

void SceneReader::ReadOverrides(const json& overrides, const JsonPath& at, const Scope& inner,
                                const std::string& prefab) {
    if (!overrides.is_object()) {
        Expected(at, "an object of overrides by id", overrides);
        return;
    }
    for (auto& [localId, o] : overrides.items()) {
        JsonPath here(at, localId);
        auto it = _ids.find(inner.prefix + localId);
        if (it == _ids.end()) {
            Error(here, "prefab \"" + prefab + "\" has no object with id \"" + localId + "\"");
            continue;
        }
        if (!o.is_object()) {
            Expected(here, "an object", o);
            continue;
        }
        CheckKeys(o, {"parent", "components"}, here, "an override", &SceneObject::Keys());
        SceneObject& obj = *it->second.object;
        ReadObjectKeys(obj, o, here);
        if (o.contains("components"))
            ReadComponentOverrides(obj, o["components"], JsonPath(here, "components"));
    }
}

// Components are named by type, "Type#N" for the N-th of that type on the object.
void SceneReader::ReadComponentOverrides(SceneObject& obj, const json& comps, const JsonPath& at) {
    if (!comps.is_object()) {
        Expected(at, "an object of components by type", comps);
        return;
    }
    for (auto& [key, fields] : comps.items()) {
        JsonPath here(at, key);
        SceneComponent* comp = FindOverridden(obj, key, here);
        if (!comp) continue;
        if (!fields.is_object()) {
            Expected(here, "an object of fields", fields);
            continue;
        }
        _overriding = true;
        ReadFields(*comp, *comp->Type(), fields, here);
        _overriding = false;
    }
}

SceneComponent* SceneReader::FindOverridden(SceneObject& obj, const std::string& key,
                                            const JsonPath& at) {
    std::string typeName = key;
    size_t index = 0, hash = key.find('#');
    if (hash != std::string::npos) {
        typeName = key.substr(0, hash);
        const char* first = key.data() + hash + 1;
        const char* last = key.data() + key.size();
        auto [end, ec] = std::from_chars(first, last, index);
        if (ec != std::errc() || end != last || first == last) {
            Error(at, "\"" + key + "\" is not TYPE or TYPE#N");
            return nullptr;
        }
    }
    size_t seen = 0;
    for (auto& c : obj.Components())
        if (c->ComponentTypeName() == typeName && seen++ == index) return c.get();
    Error(at, "object \"" + obj.id + "\" has " + std::to_string(seen) + " " + typeName +
                  (seen ? ", not #" + std::to_string(index) : ""));
    return nullptr;
}

void SceneReader::ClaimId(SceneObject& obj, const json* v, const JsonPath& at) {
    JsonPath idAt(at, "id");
    if (!v) {
        Error(at, "missing \"id\"");
        return;
    }
    if (!ReadString(*v, idAt, obj.id)) return;
    // '#' is kept for component references ("id#1").
    if (obj.id.empty() || obj.id.find_first_of("#/") != std::string::npos) {
        Error(idAt, "an id is a non-empty text without '#' or '/'");
        return;
    }
    // Unnamed objects are called by their id inside their own file.
    obj.name = obj.id;
    obj.id = _scope->prefix + obj.id;
    auto [it, fresh] = _ids.try_emplace(obj.id, IdClaim{&obj, at.Pointer()});
    if (!fresh)
        Error(idAt, "duplicate id \"" + obj.name + "\" (first at " + it->second.pointer + ")");
}

void SceneReader::ReadObjectKeys(SceneObject& obj, const json& o, const JsonPath& at) {
    for (const FieldInfo& f : SceneObject::Keys().fields)
        if (auto it = o.find(f.name); it != o.end())
            ReadValue(f, *it, f.address(&obj), JsonPath(at, f.name));
    if (auto it = o.find("parent"); it != o.end()) {
        std::string id;
        JsonPath parentAt(at, "parent");
        if (ReadString(*it, parentAt, id))
            _parents.push_back(
                PendingParent{&obj, id, _scope->prefix, _scope->file, parentAt.Pointer()});
    }
}

void SceneReader::ReadComponent(SceneObject& obj, const json& c, const JsonPath& list,
                                size_t object, size_t index) {
    JsonPath at(list, index);
    if (!c.is_object()) {
        Expected(at, "a component", c);
        return;
    }
    std::string typeName;
    if (!c.contains("type")) {
        Error(at, "missing \"type\"");
        return;
    }
    JsonPath typeAt(at, "type");
    if (!ReadString(c["type"], typeAt, typeName)) return;
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || !type->create) {
        Error(typeAt,
              std::string(type ? "abstract" : "unknown") + " component type \"" + typeName + "\"");
        return;
    }
    SceneComponent* comp = obj.AddComponent(type->create());
    ReadFields(*comp, *type, c, at);
    _checks.push_back(PendingCheck{comp, _scope->file, object, index});
}

void SceneReader::ReadFields(SceneComponent& comp, const TypeInfo& type, const json& c,
                             const JsonPath& at) {
    _owner = &comp;
    _ownerPath = &at;
    for (auto& [key, value] : c.items()) {
        JsonPath here(at, key);
        if (key == "type") continue;
        if (key == "enabled") {
            bool enabled = true;
            if (ReadBool(value, here, enabled)) comp.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f)
            Error(here, "unknown field \"" + key + "\" of " + type.name);
        else
            ReadValue(*f, value, f->address(&comp), here);
    }
    _owner = nullptr;
    _ownerPath = nullptr;
}

bool SceneReader::CheckChoice(const FieldInfo& f, const json& v, const JsonPath& at) {
    if (f.choices.empty()) return true;
    const std::string& word = v.get_ref<const std::string&>();
    for (const std::string& c : f.choices)
        if (c == word) return true;
    std::string list;
    for (const std::string& c : f.choices) list += (list.empty() ? "" : ", ") + c;
    Error(at, "\"" + word + "\" is not one of " + list);
    return false;
}

// Reads one JSON value into a field, led by the field's kind.
struct SceneReader::ValueReader {
    SceneReader& r;
    const json& v;
    const JsonPath& at;
    void Bool(const FieldInfo&, bool& out) { r.ReadBool(v, at, out); }
    void Int(const FieldInfo&, int& out) { r.ReadInt(v, at, out); }
    void Float(const FieldInfo&, float& out) { r.ReadFloat(v, at, out); }
    void String(const FieldInfo& f, std::string& out) {
        if (r.ReadString(v, at, out)) r.CheckChoice(f, v, at);
    }
    void Vec2(const FieldInfo&, ::Vec2& out) {
        float xy[2];
        if (r.ReadFloats(v, at, 2, 2, "[x, y]", xy)) out = {xy[0], xy[1]};
    }
    void Vec3(const FieldInfo&, ::Vec3& out) { r.ReadVec3(v, at, out); }
    void Color(const FieldInfo&, ::Color& out) {
        float c[4] = {1, 1, 1, 1};
        if (r.ReadFloats(v, at, 3, 4, "[r, g, b] or [r, g, b, a]", c))
            out = {c[0], c[1], c[2], c[3]};
    }
    void Ref(const FieldInfo& f, RefBase& out) {
        // null says "no reference" (an array may hold gaps).
        r.DropPendingRefs(at);
        if (v.is_string())
            r._refs.push_back(PendingRef{&out, &f, v.get<std::string>(), r._scope->prefix,
                                         r._scope->file, at.Pointer(), r._owner,
                                         at.PointerBelow(r._ownerPath)});
        else if (v.is_null())
            out.Reset(nullptr);
        else
            r.Expected(at, "an object id", v);
    }
    void Enum(const FieldInfo& f, void* addr) {
        std::string word;
        if (!r.ReadString(v, at, word) || !r.CheckChoice(f, v, at)) return;
        for (size_t i = 0; i < f.choices.size(); ++i)
            if (f.choices[i] == word) f.setEnumIndex(addr, i);
    }
    void Asset(const FieldInfo& f, void* addr) {
        std::string name;
        if (!r.ReadString(v, at, name)) return;
        std::string error = f.resolveAsset(addr, name);
        if (!error.empty()) r.Error(at, error);
    }
    void Record(const FieldInfo& f, void* addr) { r.ReadRecord(f, v, addr, at); }
    void Array(const FieldInfo& f, void* addr) { r.ReadArray(f, v, addr, at); }
    void Callbacks(const FieldInfo& f, void*) {
        r.Error(at, "\"" + f.name + "\" is a callback list, set up in code, not in content");
    }
};

void SceneReader::ReadValue(const FieldInfo& f, const json& v, void* addr, const JsonPath& at) {
    ValueReader reader{*this, v, at};
    VisitValue(f, addr, reader);
}

void SceneReader::ReadRecord(const FieldInfo& f, const json& v, void* addr, const JsonPath& at) {
    const RecordInfo* record = f.Record();
    if (!record) {
        Error(at, "the record type of \"" + f.name + "\" is not registered");
        return;
    }
    if (!v.is_object()) {
        Expected(at, ("a " + record->name + " object").c_str(), v);
        return;
    }
    for (auto& [key, value] : v.items()) {
        const FieldInfo* rf = record->FindField(key);
        JsonPath here(at, key);
        if (!rf)
            Error(here, "unknown field \"" + key + "\" of " + record->name);
        else
            ReadValue(*rf, value, rf->address(addr), here);
    }
}

void SceneReader::ReadArray(const FieldInfo& f, const json& v, void* addr, const JsonPath& at) {
    if (!v.is_array()) {
        Expected(at, "an array", v);
        return;
    }
    // Sized once, so that element addresses held for late references stay put; an
    // override that replaces the array drops the references its old elements held.
    DropPendingRefs(at);
    f.resize(addr, v.size());
    for (size_t i = 0; i < v.size(); ++i)
        ReadValue(*f.element, v[i], f.at(addr, i), JsonPath(at, i));
}

bool SceneReader::ReadBool(const json& v, const JsonPath& at, bool& out) {
    if (!v.is_boolean()) {
        Expected(at, "true or false", v);
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool SceneReader::ReadInt(const json& v, const JsonPath& at, int& out) {
    if (!v.is_number_integer()) {
        Expected(at, "an integer", v);
        return false;
    }
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                       : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) {
        Error(at, v.dump() + " is out of range for an integer");
        return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
}

bool SceneReader::ReadFloat(const json& v, const JsonPath& at, float& out) {
    if (!v.is_number()) {
        Expected(at, "a number", v);
        return false;
    }
    double d = v.get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite float (FLT_MAX at most).
    static const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
        Error(at, v.dump() + " is out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool SceneReader::ReadString(const json& v, const JsonPath& at, std::string& out) {
    if (!v.is_string()) {
        Expected(at, "a string", v);
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool SceneReader::ReadFloats(const json& v, const JsonPath& at, size_t least, size_t most,
                             const char* what, float* out) {
    if (!v.is_array() || v.size() < least || v.size() > most) {
        std::string got = v.is_array() ? std::to_string(v.size()) + " values" : Describe(v);
        Error(at, std::string("expected ") + what + ", got " + got);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) ok = ReadFloat(v[i], JsonPath(at, i), out[i]) && ok;
    return ok;
}

bool SceneReader::ReadVec3(const json& v, const JsonPath& at, Vec3& out) {
    float xyz[3] = {0, 0, 0};
    if (!ReadFloats(v, at, 2, 3, "[x, y, z] or [x, y]", xyz)) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// Forgets the pending references of the field at `at` (and below it) of the component
// being read: a prefab's value that an instance's override replaces.
void SceneReader::DropPendingRefs(const JsonPath& at) {
    if (!_overriding) return;
    std::string path = at.PointerBelow(_ownerPath);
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
        if (it != _ids.end()) return it->second.object;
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
                _errors.Add(*p.file, p.pointer, "no object with id \"" + p.id + "\"");
            continue;
        }
        bool cycle = false;
        for (SceneObject* a = parent; a && !cycle; a = a->Parent()) cycle = a == p.obj;
        if (cycle)
            _errors.Add(*p.file, p.pointer,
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
            _errors.Add(*p.file, p.pointer, "\"" + id + "\" is not ID or ID#N");
            return;
        }
        id.resize(hash);
    }
    SceneObject* target = FindScoped(p.prefix, id);
    if (!target) {
        if (!_openReferences) _errors.Add(*p.file, p.pointer, "no object with id \"" + id + "\"");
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
        _errors.Add(*p.file, p.pointer, "object \"" + obj->id + "\" has no " + p.field->targetType);
    else
        _errors.Add(*p.file, p.pointer,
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

// Reports what a check found at `key` below `at` ("" for the checked value itself).
ContentReport ReportTo(ContentErrors& errors, const std::string& file, const JsonPath& at) {
    return [&errors, &file, &at](const std::string& key, const std::string& message) {
        errors.Add(file, key.empty() ? at.Pointer() : JsonPath(at, key).Pointer(), message);
    };
}
}  // namespace

void SceneReader::CheckComponent(const PendingCheck& c) {
    JsonPath objects(_root, "objects"), object(objects, c.object), list(object, "components"),
        at(list, c.component);
    const TypeInfo* type = c.comp->Type();
    ForEachField(type, [&](const FieldInfo& f) {
        CheckValue(f, f.address(c.comp), *c.file, JsonPath(at, f.name));
    });
    ContentReport report = ReportTo(_errors, *c.file, at);
    for (const TypeInfo* t = type; t; t = t->Base())
        if (t->check) t->check(*c.comp, report);
}

bool SceneReader::CheckValue(const FieldInfo& f, void* addr, const std::string& file,
                             const JsonPath& at) {
    if (f.required && !IsSet(f, addr)) {
        _errors.Add(file, at.Pointer(), "\"" + f.name + "\" must be set");
        return false;
    }
    bool ok = true;
    if (f.kind == FieldKind::Array) {
        for (size_t i = 0, n = f.size(addr); i < n; ++i)
            ok = CheckValue(*f.element, f.at(addr, i), file, JsonPath(at, i)) && ok;
        return ok;
    }
    const RecordInfo* record = f.kind == FieldKind::Record ? f.Record() : nullptr;
    if (!record) return true;
    for (const FieldInfo& rf : record->fields)
        ok = CheckValue(rf, rf.address(addr), file, JsonPath(at, rf.name)) && ok;
    // A record's own check assumes its required fields are there.
    if (ok && record->check) record->check(addr, ReportTo(_errors, file, at));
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
