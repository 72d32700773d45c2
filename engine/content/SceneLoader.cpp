/*
 * Turns the text of a scene or a prefab into a Scene full of objects and components, or into null
 * with the reasons added to a ContentErrors. The free functions at the end parse the text and hand
 * its root to a SceneReader, which serves one document. Reading goes down from objects to
 * components to field values and writes plain values at once, while parents, references and checks
 * are queued. When every object exists the queues are worked off in that order. A prefab instance
 * sends the same reading code into another document, with _scope telling which file, root and id
 * prefix apply at the moment.
 */
#include "engine/content/SceneLoader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/content/ContentFiles.h"
#include "engine/content/JsonDocument.h"
#include "engine/foundation/SmallBlocks.h"
#include "engine/reflect/FieldWalk.h"

namespace {
// A std::string and a string_view have no common operator+ before C++26, so the prefix is copied
// and the id appended to the copy.
std::string Joined(const std::string& prefix, std::string_view id) {
    return std::string(prefix).append(id);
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
    // To be called once per reader: the id map and the pending lists are filled as it goes and not
    // emptied afterwards. Null means that at least one error was added during the call.
    std::unique_ptr<Scene> Read(const JsonValue& doc);

private:
    // Where a part of the document came from: the file and its document for errors, and
    // the prefix that the ids of a prefab instance get ("" in the scene's own file, "ID/"
    // in an instance).
    struct Scope {
        const std::string* file;
        std::string prefix;
        const JsonValue* root;
    };
    // A prefab's document, parsed once per load, and the file it came from.
    struct Prefab {
        // Scopes, id claims and pending entries point at this file name and into this document, so
        // a Prefab has to stay at one address until Read is done.
        std::string file;
        JsonDocument doc;
    };
    // An id taken by an object: the object and where the id was given.
    struct IdClaim {
        // Two ids can lead to one object: the first object of an instance "gate" is found as
        // "gate" and also under its own id, such as "gate/frame".
        SceneObject* object;
        JsonPlace where;
    };
    // A reference read before every object exists. `owner` and `path` say which field
    // holds it, so that a prefab instance's override can replace it.
    struct PendingRef {
        // Points straight into a component, possibly at an element of an array field, so nothing
        // may move that storage before ResolveRef has run. For an array element, `field` is the
        // array's element description. `path` starts at the component, for example "/targets/2".
        RefBase* ref;
        const FieldInfo* field;
        std::string id;
        std::string prefix;
        const std::string* file;
        JsonPlace where;
        const SceneComponent* owner;
        std::string path;
    };
    // A component to check once every reference is resolved.
    struct PendingCheck {
        SceneComponent* comp;
        const std::string* file;
        JsonPlace where;
    };
    // An object can have several of these, one from its prefab and later ones from the instance or
    // an override. They stand in reading order, so the outermost is linked last.
    struct PendingParent {
        SceneObject* obj;
        std::string id;
        std::string prefix;
        const std::string* file;
        JsonPlace where;
    };

    // `v` must belong to the document of the current scope. With another document's root the later
    // search for the value would find nothing and the error would carry an empty pointer.
    JsonPlace Place(const JsonValue& v) const { return {_scope->root, &v}; }

    // Names the file of the current scope, so `at` has to be a path in that same document. Once
    // reading is over _scope is the outermost file again, which is why the later steps use the
    // file and place saved in their entries instead.
    void Error(const JsonPath& at, const std::string& message) {
        _errors.Add(*_scope->file, at.Pointer(), message);
    }
    void Expected(const JsonPath& at, const char* what, const JsonValue& v) {
        Error(at, std::string("expected ") + what + ", got " + Describe(v));
    }
    bool CheckHeader(const JsonValue& doc);
    void CheckKeys(const JsonValue& o, std::initializer_list<const char*> allowed,
                   const JsonPath& at, const char* where, const RecordInfo* fields = nullptr);
    void ReadObjects(const JsonValue& doc);
    SceneObject* ReadObject(const JsonValue& o, const JsonPath& at);
    SceneObject* ReadInstance(const JsonValue& o, const JsonPath& at);
    const Prefab* EnterPrefab(const std::string& name, const JsonPath& at);
    void ReadOverrides(const JsonValue& overrides, const JsonPath& at, const Scope& inner,
                       const std::string& prefab);
    void ReadComponentOverrides(SceneObject& obj, const JsonValue& comps, const JsonPath& at);
    SceneComponent* FindOverridden(SceneObject& obj, std::string_view key, const JsonPath& at);
    void ReadFields(SceneComponent& comp, const TypeInfo& type, const JsonValue& c,
                    const JsonPath& at);
    void ReadObjectKeys(SceneObject& obj, const JsonValue& o, const JsonPath& at);
    void ClaimId(SceneObject& obj, const JsonValue& o, const JsonPath& at);
    void ReadComponent(SceneObject& obj, const JsonValue& c, const JsonPath& at);
    struct ValueReader;
    void ReadValue(const FieldInfo& f, const JsonValue& v, void* addr, const JsonPath& at);
    void ReadRecord(const FieldInfo& f, const JsonValue& v, void* addr, const JsonPath& at);
    void ReadArray(const FieldInfo& f, const JsonValue& v, void* addr, const JsonPath& at);
    bool ReadBool(const JsonValue& v, const JsonPath& at, bool& out);
    bool ReadInt(const JsonValue& v, const JsonPath& at, int& out);
    bool ReadFloat(const JsonValue& v, const JsonPath& at, float& out);
    bool ReadString(const JsonValue& v, const JsonPath& at, std::string& out);
    // The text as it stands in the document, which outlives the reader.
    bool ReadString(const JsonValue& v, const JsonPath& at, std::string_view& out);
    bool CheckChoice(const FieldInfo& f, const JsonValue& v, const JsonPath& at);
    bool ReadFloats(const JsonValue& v, const JsonPath& at, size_t least, size_t most,
                    const char* what, float* out);
    bool ReadVec3(const JsonValue& v, const JsonPath& at, Vec3& out);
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
    // The root is unknown until Read sets it. Instances put their own Scope in front of this one
    // and restore the old pointer when they are through.
    Scope _fileScope{&_file, "", nullptr};
    const Scope* _scope = &_fileScope;
    const JsonPath _root;
    // The component whose fields are being read and where its JSON starts.
    const SceneComponent* _owner = nullptr;
    // Points at a path in a caller's stack frame, so it is set only while ReadFields runs and
    // cleared at its end.
    const JsonPath* _ownerPath = nullptr;
    // True while an override writes into a component that a prefab has already filled. Only then
    // can a field have an older pending reference to drop.
    bool _overriding = false;
    // Prefabs being instanced, outermost first (an instance of itself is refused).
    std::vector<std::string> _prefabStack;
    // The unique_ptr keeps a Prefab in place when it is moved into the map.
    std::unordered_map<std::string, std::unique_ptr<Prefab>> _prefabs;  // parsed once per load
    std::unique_ptr<Scene> _scene;
    // One node per object: from the small blocks, which the next load takes again, rather
    // than a trip to the heap each.
    std::unordered_map<std::string, IdClaim, std::hash<std::string>, std::equal_to<std::string>,
                       SmallBlocks::Allocator<std::pair<const std::string, IdClaim>>>
        _ids;
    std::vector<PendingParent> _parents;
    std::vector<PendingCheck> _checks;
    std::vector<PendingRef> _refs;
};

std::unique_ptr<Scene> SceneReader::Read(const JsonValue& doc) {
    // Set before anything else, as Place() stores this root in the entries it makes.
    _fileScope.root = &doc;
    // `errors` may already hold entries from before this call, so success is judged by whether the
    // count has grown, not by whether it is zero.
    size_t errorsBefore = _errors.Count();
    if (!CheckHeader(doc)) return nullptr;
    // The fallback name is the file's stem: "scenes/cave.json" gives "cave". A valid "name" key
    // replaces it.
    std::string name = std::filesystem::path(_file).stem().string();
    if (const JsonValue* v = Member(doc, "name")) ReadString(*v, JsonPath(_root, "name"), name);
    _scene = std::make_unique<Scene>(name);
    // Hooks wait for Engine::Install, when every field of every object is set.
    std::optional<Engine::BuildGuard> building;
    // The guard lives in this function's scope, so it covers linking, resolving and checking as
    // well as reading. Without an Engine there is nothing to hold back.
    if (Engine::Exists()) building.emplace();
    ReadObjects(doc);
    // Comes before the active flags are worked out, since those depend on who is whose parent: the
    // loop below starts at the objects without one.
    LinkParents();
    // Active flags were read straight into the objects; work out the hierarchy's now.
    for (auto& o : _scene->_objects)
        if (!o->Parent()) o->RefreshActive();
    // By now overrides have removed the references they replace, so what is left in _refs is what
    // the fields should finally hold.
    for (const PendingRef& p : _refs) ResolveRef(p);
    // Checks look at what the references lead to, so they wait until the end; a scene
    // that is already broken is not checked further, as its errors would repeat.
    // A prefab read on its own is checked where a scene instances it, with what it names.
    if (_errors.Count() == errorsBefore && !_openReferences)
        for (const PendingCheck& c : _checks) CheckComponent(c);
    // On failure the half-built scene stays in _scene and is destroyed with the reader.
    if (_errors.Count() != errorsBefore) return nullptr;
    return std::move(_scene);
}

// Serves the scene and its prefabs alike; the current scope decides which file an error names.
// False means that the document cannot be read at all. An unknown key adds an error but still
// gives true, so that the rest is read and its errors are found in the same run.
bool SceneReader::CheckHeader(const JsonValue& doc) {
    if (!doc.IsObject()) {
        Expected(_root, "a scene object", doc);
        return false;
    }
    CheckKeys(doc, {"format", "name", "objects"}, _root, "a scene");
    const JsonValue* format = Member(doc, "format");
    if (!format) {
        Error(_root, "missing \"format\" (this loader reads format 1)");
        return false;
    }
    // Compared as a double, so 1 and 1.0 both pass, while the text "1" is refused and shown with
    // its quotes.
    if (!format->IsNumber() || format->GetDouble() != 1) {
        Error(JsonPath(_root, "format"),
              "unsupported format " + ValueText(*format) + " (this loader reads format 1)");
        return false;
    }
    return true;
}

// Callers must have made sure that `o` is an object. A key is known when it is in `allowed` or, if
// `fields` is given, when it names a registered field; each unknown key gets an error of its own.
void SceneReader::CheckKeys(const JsonValue& o, std::initializer_list<const char*> allowed,
                            const JsonPath& at, const char* where, const RecordInfo* fields) {
    for (auto& m : o.GetObject()) {
        std::string_view key = MemberKey(m);
        bool known = fields && fields->FindField(key);
        for (const char* a : allowed) known = known || key == a;
        if (!known)
            Error(JsonPath(at, key), "unknown key \"" + std::string(key) + "\" in " + where);
    }
}

// Used for the scene's document and, through ReadInstance, for a prefab's, so instances nest by
// recursion. Having no "objects" is no error here; ReadInstance refuses a prefab that adds none.
void SceneReader::ReadObjects(const JsonValue& doc) {
    const JsonValue* objects = Member(doc, "objects");
    if (!objects) return;
    JsonPath at(_root, "objects");
    if (!objects->IsArray()) {
        Expected(at, "an array of objects", *objects);
        return;
    }
    // A broken entry does not stop the loop, so one load reports the errors of all the objects.
    for (rapidjson::SizeType i = 0; i < objects->Size(); ++i)
        ReadObject((*objects)[i], JsonPath(at, i));
}

// Returns the object made, or for a prefab instance the prefab's first object.
SceneObject* SceneReader::ReadObject(const JsonValue& o, const JsonPath& at) {
    if (!o.IsObject()) {
        Expected(at, "an object", o);
        return nullptr;
    }
    // The mere presence of the key makes this an instance; ReadInstance then refuses a value that
    // is not a text.
    if (Member(o, "prefab")) return ReadInstance(o, at);
    CheckKeys(o, {"id", "parent", "components"}, at, "an object", &SceneObject::Keys());
    auto owned = std::make_unique<SceneObject>();
    SceneObject& obj = *owned;
    obj._scene = _scene.get();
    // The scene owns the object from here on. `obj` stays good while the list grows, as the list
    // holds pointers and not the objects themselves.
    _scene->_objects.push_back(std::move(owned));
    // Has to come before ReadObjectKeys: it sets the name to the id, and a "name" key must be able
    // to replace that.
    ClaimId(obj, o, at);
    ReadObjectKeys(obj, o, at);
    const JsonValue* comps = Member(o, "components");
    if (!comps) return &obj;
    JsonPath list(at, "components");
    if (!comps->IsArray()) {
        Expected(list, "an array of components", *comps);
        return &obj;
    }
    for (rapidjson::SizeType i = 0; i < comps->Size(); ++i)
        ReadComponent(obj, (*comps)[i], JsonPath(list, i));
    return &obj;
}

// An instance copies the prefab's objects in at this place, their ids prefixed with the
// instance's id and a '/'. The instance's own keys apply to the prefab's first object;
// "overrides" sets fields of any of its objects, by their id inside the prefab. Values
// written here are read in this file's scope, so their references name this file's ids.
SceneObject* SceneReader::ReadInstance(const JsonValue& o, const JsonPath& at) {
    CheckKeys(o, {"id", "prefab", "parent", "overrides"}, at, "a prefab instance",
              &SceneObject::Keys());
    std::string prefab, id;
    JsonPath prefabAt(at, "prefab"), idAt(at, "id");
    // ReadObject has seen the key, so Member cannot give null here.
    if (!ReadString(*Member(o, "prefab"), prefabAt, prefab)) return nullptr;
    const JsonValue* idValue = Member(o, "id");
    if (!idValue) {
        Error(at, "missing \"id\"");
        return nullptr;
    }
    if (!ReadString(*idValue, idAt, id)) return nullptr;
    // '/' separates the parts of a prefixed id and '#' starts a component number, so an id with
    // either of them could not be told apart from such a form.
    if (id.empty() || id.find_first_of("#/") != std::string::npos) {
        Error(idAt, "an instance id is a non-empty text without '#' or '/'");
        return nullptr;
    }
    // On success the prefab's name has been pushed on _prefabStack, and this function must pop it.
    const Prefab* entered = EnterPrefab(prefab, prefabAt);
    if (!entered) return nullptr;
    const Scope* outer = _scope;
    // Prefixes add up: an instance "gate" read under the prefix "castle/" gives its objects the
    // prefix "castle/gate/". The Scope itself dies with this call, so pending entries copy the
    // prefix and keep only the pointer to the file name, which the cache holds.
    Scope inner{&entered->file, outer->prefix + id + "/", &entered->doc.Root()};
    // An index and not a pointer, since the first object does not exist yet. The error count tells
    // a prefab that is really empty from one whose entries were refused and already reported.
    size_t first = _scene->_objects.size(), errorsBefore = _errors.Count();
    _scope = &inner;
    ReadObjects(entered->doc.Root());
    // Everything below reads values written in the instancing file, so its scope must be back
    // first; otherwise their ids would be looked up inside the prefab and errors would name the
    // wrong file.
    _scope = outer;
    _prefabStack.pop_back();
    if (_scene->_objects.size() == first) {
        if (_errors.Count() == errorsBefore)
            Error(prefabAt, "prefab \"" + prefab + "\" has no objects");
        return nullptr;
    }
    SceneObject* root = _scene->_objects[first].get();
    // The instance's id names its first object, as if that object had been written here.
    auto [it, fresh] = _ids.try_emplace(_scope->prefix + id, IdClaim{root, Place(o)});
    if (!fresh)
        Error(idAt, "duplicate id \"" + id + "\" (first at " +
                        JsonPath(it->second.where).Pointer() + ")");
    // Runs after the prefab has been read, so that the instance's values land on top. The
    // overrides follow, and so win where both set the same key of the first object.
    ReadObjectKeys(*root, o, at);
    if (const JsonValue* overrides = Member(o, "overrides"))
        ReadOverrides(*overrides, JsonPath(at, "overrides"), inner, prefab);
    return root;
}

// Gives the parsed prefab, from the cache when it has been used before in this load. A result that
// is not null also leaves the name on _prefabStack, for the caller to pop; a null one leaves the
// stack as it was and has been reported.
auto SceneReader::EnterPrefab(const std::string& name, const JsonPath& at) -> const Prefab* {
    // Checked before the name becomes part of a path.
    if (!IsSceneName(name)) {
        Error(at, "\"" + name + "\" is not a prefab name (letters, digits, spaces, '-' and '_')");
        return nullptr;
    }
    // The whole stack is compared, not just its top, so a loop through others is caught too: when
    // "a" instances "b" and "b" instances "a", the second "a" is refused instead of recursing
    // without end.
    for (const std::string& open : _prefabStack)
        if (open == name) {
            Error(at, "prefab \"" + name + "\" instances itself");
            return nullptr;
        }
    auto cached = _prefabs.find(name);
    if (cached == _prefabs.end()) {
        auto read = std::make_unique<Prefab>();
        read->file = ContentFiles::Path("prefabs/" + name + ".json");
        auto text = ContentFiles::Read(read->file);
        if (!text) {
            Error(at, "no prefab \"" + name + "\" (cannot read " + read->file + ")");
            return nullptr;
        }
        // Syntax and header errors belong to the prefab's file, so the scope changes for that
        // step. A missing file is reported before it, at the place that asked for the prefab.
        Scope file{&read->file, "", &read->doc.Root()};
        const Scope* outer = _scope;
        _scope = &file;
        bool ok = read->doc.Parse(*text, read->file, _errors) && CheckHeader(read->doc.Root());
        _scope = outer;
        if (!ok) return nullptr;
        // Only a prefab that parsed and has a good header is kept, so a cached one needs no
        // further check.
        cached = _prefabs.emplace(name, std::move(read)).first;
    }
    _prefabStack.push_back(name);
    return cached->second.get();
}

// `inner` serves only to find the objects; the current scope is still the instancing file's, and
// values are read in it. For an instance "gate" the key "frame" looks up "gate/frame", and
// "lamp/bulb" reaches into a nested instance as "gate/lamp/bulb".
void SceneReader::ReadOverrides(const JsonValue& overrides, const JsonPath& at, const Scope& inner,
                                const std::string& prefab) {
    if (!overrides.IsObject()) {
        Expected(at, "an object of overrides by id", overrides);
        return;
    }
    for (auto& m : overrides.GetObject()) {
        std::string_view localId = MemberKey(m);
        const JsonValue& o = m.value;
        JsonPath here(at, localId);
        auto it = _ids.find(Joined(inner.prefix, localId));
        if (it == _ids.end()) {
            Error(here, "prefab \"" + prefab + "\" has no object with id \"" +
                            std::string(localId) + "\"");
            continue;
        }
        if (!o.IsObject()) {
            Expected(here, "an object", o);
            continue;
        }
        CheckKeys(o, {"parent", "components"}, here, "an override", &SceneObject::Keys());
        SceneObject& obj = *it->second.object;
        ReadObjectKeys(obj, o, here);
        if (const JsonValue* comps = Member(o, "components"))
            ReadComponentOverrides(obj, *comps, JsonPath(here, "components"));
    }
}

// Components are named by type, "Type#N" for the N-th of that type on the object.
void SceneReader::ReadComponentOverrides(SceneObject& obj, const JsonValue& comps,
                                         const JsonPath& at) {
    // Overrides change components that exist and add none. No check is queued either: the one
    // queued when the prefab was read runs at the end and sees the overridden values.
    if (!comps.IsObject()) {
        Expected(at, "an object of components by type", comps);
        return;
    }
    for (auto& m : comps.GetObject()) {
        const JsonValue& fields = m.value;
        JsonPath here(at, MemberKey(m));
        SceneComponent* comp = FindOverridden(obj, MemberKey(m), here);
        if (!comp) continue;
        if (!fields.IsObject()) {
            Expected(here, "an object of fields", fields);
            continue;
        }
        // Must span the whole ReadFields call and no more, as it decides whether DropPendingRefs
        // does anything.
        _overriding = true;
        ReadFields(*comp, *comp->Type(), fields, here);
        _overriding = false;
    }
}

SceneComponent* SceneReader::FindOverridden(SceneObject& obj, std::string_view key,
                                            const JsonPath& at) {
    std::string_view typeName = key;
    // Numbers start at 0, so "Type" and "Type#0" mean the same component and "Type#1" is the
    // second one.
    size_t index = 0, hash = key.find('#');
    if (hash != std::string_view::npos) {
        typeName = key.substr(0, hash);
        const char* first = key.data() + hash + 1;
        const char* last = key.data() + key.size();
        auto [end, ec] = std::from_chars(first, last, index);
        // The digits must reach the end of the key: "Type#1x" and "Type#" are refused.
        if (ec != std::errc() || end != last || first == last) {
            Error(at, "\"" + std::string(key) + "\" is not TYPE or TYPE#N");
            return nullptr;
        }
    }
    // Counts only components whose type name is equal, as && leaves seen++ out for the others.
    // After a miss it holds how many there are, which the error states.
    size_t seen = 0;
    for (auto& c : obj.Components())
        if (c->ComponentTypeName() == typeName && seen++ == index) return c.get();
    Error(at, "object \"" + obj.id + "\" has " + std::to_string(seen) + " " +
                  std::string(typeName) + (seen ? ", not #" + std::to_string(index) : ""));
    return nullptr;
}

// Gives the object its full id and enters it in _ids. When it fails the object stays in the scene
// without an entry, and reading goes on to find further errors; the load fails in the end.
void SceneReader::ClaimId(SceneObject& obj, const JsonValue& o, const JsonPath& at) {
    const JsonValue* v = Member(o, "id");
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
    // Done after the name has taken the short form: "lamp" under the prefix "gate/" gets the name
    // "lamp" and the id "gate/lamp".
    obj.id = _scope->prefix + obj.id;
    // try_emplace leaves an existing entry alone, so the first owner keeps a duplicate id and its
    // place can be quoted.
    auto [it, fresh] = _ids.try_emplace(obj.id, IdClaim{&obj, Place(o)});
    if (!fresh)
        Error(idAt, "duplicate id \"" + obj.name + "\" (first at " +
                        JsonPath(it->second.where).Pointer() + ")");
}

// Shared by plain objects, instances and overrides. It goes through the registered keys and skips
// absent ones, so an instance or override changes only what it writes.
void SceneReader::ReadObjectKeys(SceneObject& obj, const JsonValue& o, const JsonPath& at) {
    for (const FieldInfo& f : SceneObject::Keys().fields)
        if (const JsonValue* v = Member(o, f.name))
            ReadValue(f, *v, f.address(&obj), JsonPath(at, f.name));
    if (const JsonValue* it = Member(o, "parent")) {
        std::string id;
        JsonPath parentAt(at, "parent");
        // The prefix saved is that of the file that wrote the key, so an instance's parent is
        // looked up around the instance and not inside the prefab.
        if (ReadString(*it, parentAt, id))
            _parents.push_back(PendingParent{&obj, id, _scope->prefix, _scope->file, Place(*it)});
    }
}

void SceneReader::ReadComponent(SceneObject& obj, const JsonValue& c, const JsonPath& at) {
    if (!c.IsObject()) {
        Expected(at, "a component", c);
        return;
    }
    std::string_view typeName;
    const JsonValue* typeValue = Member(c, "type");
    if (!typeValue) {
        Error(at, "missing \"type\"");
        return;
    }
    JsonPath typeAt(at, "type");
    if (!ReadString(*typeValue, typeAt, typeName)) return;
    const TypeInfo* type = Registry::Get().Find(typeName);
    // A registered type without a create function is abstract: it can be named but not made.
    if (!type || !type->create) {
        Error(typeAt, std::string(type ? "abstract" : "unknown") + " component type \"" +
                          std::string(typeName) + "\"");
        return;
    }
    // The object owns the component before its fields are read, so the addresses kept in _refs and
    // _checks are those of its final place.
    SceneComponent* comp = obj.AddComponent(type->create());
    ReadFields(*comp, *type, c, at);
    _checks.push_back(PendingCheck{comp, _scope->file, Place(c)});
}

void SceneReader::ReadFields(SceneComponent& comp, const TypeInfo& type, const JsonValue& c,
                             const JsonPath& at) {
    // Pending references record the owner and their path below it; DropPendingRefs later compares
    // both.
    _owner = &comp;
    _ownerPath = &at;
    for (auto& m : c.GetObject()) {
        std::string_view key = MemberKey(m);
        const JsonValue& value = m.value;
        JsonPath here(at, key);
        if (key == "type") continue;
        if (key == "enabled") {
            // Not a registered field, hence the call to SetEnabled rather than a write through an
            // address.
            bool enabled = true;
            if (ReadBool(value, here, enabled)) comp.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f)
            Error(here, "unknown field \"" + std::string(key) + "\" of " + type.name);
        else
            ReadValue(*f, value, f->address(&comp), here);
    }
    _owner = nullptr;
    _ownerPath = nullptr;
}

// `v` must be known to be a string, so callers run ReadString first. Without choices any text is
// accepted.
bool SceneReader::CheckChoice(const FieldInfo& f, const JsonValue& v, const JsonPath& at) {
    if (f.choices.empty()) return true;
    std::string_view word = StringOf(v);
    for (const std::string& c : f.choices)
        if (c == word) return true;
    std::string list;
    for (const std::string& c : f.choices) list += (list.empty() ? "" : ", ") + c;
    Error(at, "\"" + std::string(word) + "\" is not one of " + list);
    return false;
}

// Reads one JSON value into a field, led by the field's kind.
struct SceneReader::ValueReader {
    SceneReader& r;
    const JsonValue& v;
    const JsonPath& at;
    void Bool(const FieldInfo&, bool& out) { r.ReadBool(v, at, out); }
    void Int(const FieldInfo&, int& out) { r.ReadInt(v, at, out); }
    void Float(const FieldInfo&, float& out) { r.ReadFloat(v, at, out); }
    void String(const FieldInfo& f, std::string& out) {
        if (r.ReadString(v, at, out)) r.CheckChoice(f, v, at);
    }
    void Vec2(const FieldInfo&, ::Vec2& out) {
        // Read into a buffer first, so that a bad second number does not leave the field half
        // changed.
        float xy[2];
        if (r.ReadFloats(v, at, 2, 2, "[x, y]", xy)) out = {xy[0], xy[1]};
    }
    void Vec3(const FieldInfo&, ::Vec3& out) { r.ReadVec3(v, at, out); }
    void Color(const FieldInfo&, ::Color& out) {
        // Alpha keeps its 1 when three numbers are given: [0.5, 0.2, 0] becomes (0.5, 0.2, 0, 1).
        float c[4] = {1, 1, 1, 1};
        if (r.ReadFloats(v, at, 3, 4, "[r, g, b] or [r, g, b, a]", c))
            out = {c[0], c[1], c[2], c[3]};
    }
    void Ref(const FieldInfo& f, RefBase& out) {
        // null says "no reference" (an array may hold gaps).
        r.DropPendingRefs(at);
        // The id is stored and not looked up, as its object may come later. The drop above has to
        // happen first, since the new entry has the same owner and path and would be removed with
        // the old one.
        if (v.IsString())
            r._refs.push_back(PendingRef{&out, &f, std::string(StringOf(v)), r._scope->prefix,
                                         r._scope->file, r.Place(v), r._owner,
                                         at.PointerBelow(r._ownerPath)});
        else if (v.IsNull())
            out.Reset(nullptr);
        else
            r.Expected(at, "an object id", v);
    }
    void Enum(const FieldInfo& f, void* addr) {
        std::string_view word;
        if (!r.ReadString(v, at, word) || !r.CheckChoice(f, v, at)) return;
        // The index is the word's position in `choices`. CheckChoice has just found the word, so
        // the loop meets it when there are choices.
        for (size_t i = 0; i < f.choices.size(); ++i)
            if (f.choices[i] == word) f.setEnumIndex(addr, i);
    }
    void Asset(const FieldInfo& f, void* addr) {
        std::string name;
        if (!r.ReadString(v, at, name)) return;
        // Assets are looked up at once, unlike references; an empty text in return means success.
        std::string error = f.resolveAsset(addr, name);
        if (!error.empty()) r.Error(at, error);
    }
    void Record(const FieldInfo& f, void* addr) { r.ReadRecord(f, v, addr, at); }
    void Array(const FieldInfo& f, void* addr) { r.ReadArray(f, v, addr, at); }
    void Callbacks(const FieldInfo& f, void*) {
        r.Error(at, "\"" + f.name + "\" is a callback list, set up in code, not in content");
    }
};

// VisitValue picks the reader's method by the field's kind. Records and arrays come back here for
// their parts, so values may nest. `addr` must be the address of a value of exactly that field's
// type.
void SceneReader::ReadValue(const FieldInfo& f, const JsonValue& v, void* addr,
                            const JsonPath& at) {
    ValueReader reader{*this, v, at};
    VisitValue(f, addr, reader);
}

void SceneReader::ReadRecord(const FieldInfo& f, const JsonValue& v, void* addr,
                             const JsonPath& at) {
    const RecordInfo* record = f.Record();
    if (!record) {
        Error(at, "the record type of \"" + f.name + "\" is not registered");
        return;
    }
    if (!v.IsObject()) {
        Expected(at, ("a " + record->name + " object").c_str(), v);
        return;
    }
    // Only the keys present are written. In an override the record's other fields therefore keep
    // the prefab's values and their pending references.
    for (auto& m : v.GetObject()) {
        const FieldInfo* rf = record->FindField(MemberKey(m));
        JsonPath here(at, MemberKey(m));
        if (!rf)
            Error(here, "unknown field \"" + std::string(MemberKey(m)) + "\" of " + record->name);
        else
            ReadValue(*rf, m.value, rf->address(addr), here);
    }
}

void SceneReader::ReadArray(const FieldInfo& f, const JsonValue& v, void* addr,
                            const JsonPath& at) {
    if (!v.IsArray()) {
        Expected(at, "an array", v);
        return;
    }
    // Sized once, so that element addresses held for late references stay put; an
    // override that replaces the array drops the references its old elements held.
    DropPendingRefs(at);
    // A document with the same key twice in an object has been refused by the parser, so one read
    // does not size the same array a second time.
    f.resize(addr, v.Size());
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
        ReadValue(*f.element, v[i], f.at(addr, i), JsonPath(at, i));
}

bool SceneReader::ReadBool(const JsonValue& v, const JsonPath& at, bool& out) {
    if (!v.IsBool()) {
        Expected(at, "true or false", v);
        return false;
    }
    out = v.GetBool();
    return true;
}

bool SceneReader::ReadInt(const JsonValue& v, const JsonPath& at, int& out) {
    // The parser keeps a number with a fraction or an exponent as a double, so 3.0 is not accepted
    // as an integer. 5000000000 passes here and is refused below as out of range.
    if (!v.IsNumber() || v.IsDouble()) {
        Expected(at, "an integer", v);
        return false;
    }
    if (!v.IsInt()) {
        Error(at, Describe(v) + " is out of range for an integer");
        return false;
    }
    out = v.GetInt();
    return true;
}

bool SceneReader::ReadFloat(const JsonValue& v, const JsonPath& at, float& out) {
    if (!v.IsNumber()) {
        Expected(at, "a number", v);
        return false;
    }
    double d = v.GetDouble();
    // Below 2^128 - 2^103 a double rounds to a finite float (FLT_MAX at most).
    static const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // FLT_MAX is 2^128 - 2^104, and the limit is halfway from there to 2^128. A value exactly
    // halfway rounds up to infinity, hence >= and not >. So 3.4028235e38, a little above FLT_MAX,
    // is accepted and becomes FLT_MAX, while 3.5e38 is refused.
    if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
        Error(at, Describe(v) + " is out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool SceneReader::ReadString(const JsonValue& v, const JsonPath& at, std::string& out) {
    std::string_view text;
    if (!ReadString(v, at, text)) return false;
    out.assign(text);
    return true;
}

bool SceneReader::ReadString(const JsonValue& v, const JsonPath& at, std::string_view& out) {
    if (!v.IsString()) {
        Expected(at, "a string", v);
        return false;
    }
    // The view points into the document's text and is good only as long as the document; what the
    // Scene keeps must be copied.
    out = StringOf(v);
    return true;
}

// `out` needs room for `most` values. Entries past the given ones are not touched, so the caller
// fills in defaults beforehand. After false some may have been written, so callers use them only
// on true.
bool SceneReader::ReadFloats(const JsonValue& v, const JsonPath& at, size_t least, size_t most,
                             const char* what, float* out) {
    if (!v.IsArray() || v.Size() < least || v.Size() > most) {
        std::string got = v.IsArray() ? std::to_string(v.Size()) + " values" : Describe(v);
        Error(at, std::string("expected ") + what + ", got " + got);
        return false;
    }
    // ReadFloat stands before `&& ok` below so that it runs for every element, and each bad number
    // is reported.
    bool ok = true;
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
        ok = ReadFloat(v[i], JsonPath(at, i), out[i]) && ok;
    return ok;
}

bool SceneReader::ReadVec3(const JsonValue& v, const JsonPath& at, Vec3& out) {
    // The zero in third place is what [x, y] leaves as z: [3, 4] becomes (3, 4, 0).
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
    // The slash in the second test keeps neighbours apart: a new value for "/links" drops "/links"
    // and "/links/0/target", but not "/linksBack". The owner is compared too, as other components
    // may have fields of the same path.
    std::erase_if(_refs, [&](const PendingRef& p) {
        return p.owner == _owner &&
               (p.path == path || p.path.compare(0, path.size() + 1, path + "/") == 0);
    });
}

// An id names an object of its own file first, then of the files around it, outwards:
// a prefab may name the objects of the scenes that instance it.
SceneObject* SceneReader::FindScoped(std::string prefix, const std::string& id) const {
    // With the prefix "castle/gate/" and the id "lamp" this tries "castle/gate/lamp",
    // "castle/lamp" and "lamp". Removing the last slash first lets rfind see the one before it.
    // The empty prefix is tried once and then ends the search.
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
                _errors.Add(*p.file, JsonPath(p.where).Pointer(),
                            "no object with id \"" + p.id + "\"");
            continue;
        }
        bool cycle = false;
        // Walks up from the new parent through the links made so far, and meets the object itself
        // if the link would close a ring. An object named as its own parent is caught at the first
        // step. Since rings are refused one link at a time, the walk comes to an end.
        for (SceneObject* a = parent; a && !cycle; a = a->Parent()) cycle = a == p.obj;
        if (cycle)
            _errors.Add(*p.file, JsonPath(p.where).Pointer(),
                        "parent cycle: \"" + p.obj->id + "\" would be its own ancestor");
        else
            p.obj->SetParent(parent, false);
    }
}

void SceneReader::ResolveRef(const PendingRef& p) {
    std::string id = p.id;
    size_t index = 0;
    size_t hash = id.find('#');
    // Only component references take a number: "gate/lamp#1" becomes the id "gate/lamp" and the
    // index 1. In an object reference the '#' stays in the id, which then matches nothing, as ids
    // cannot contain one.
    if (p.field->kind == FieldKind::ComponentRef && hash != std::string::npos) {
        const char* first = id.data() + hash + 1;
        const char* last = id.data() + id.size();
        auto [end, ec] = std::from_chars(first, last, index);
        if (ec != std::errc() || end != last || first == last) {
            _errors.Add(*p.file, JsonPath(p.where).Pointer(), "\"" + id + "\" is not ID or ID#N");
            return;
        }
        id.resize(hash);
    }
    SceneObject* target = FindScoped(p.prefix, id);
    if (!target) {
        if (!_openReferences)
            _errors.Add(*p.file, JsonPath(p.where).Pointer(), "no object with id \"" + id + "\"");
        return;
    }
    if (p.field->kind == FieldKind::ObjectRef) {
        p.ref->Reset(target);
        return;
    }
    // On null FindComponent has already added the error.
    if (Entity* component = FindComponent(p, target, index)) p.ref->Reset(component);
}

// Counts only the components that the field accepts. If it takes the first and third of three
// components, #0 is the first and #1 the third; without a number it is the first accepted one.
Entity* SceneReader::FindComponent(const PendingRef& p, SceneObject* obj, size_t index) {
    size_t seen = 0;
    for (auto& c : obj->Components()) {
        if (!p.field->accepts(c.get())) continue;
        if (seen++ == index) return c.get();
    }
    if (seen == 0)
        _errors.Add(*p.file, JsonPath(p.where).Pointer(),
                    "object \"" + obj->id + "\" has no " + p.field->targetType);
    else
        _errors.Add(*p.file, JsonPath(p.where).Pointer(),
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
        // An empty array counts as not set, and so does one with a single unset element, such as a
        // gap left by null.
        case FieldKind::Array: {
            size_t n = f.size(addr);
            for (size_t i = 0; i < n; ++i)
                if (!IsSet(*f.element, f.at(addr, i))) return false;
            return n > 0;
        }
        // The other kinds have no empty state, so for them `required` is met by any value.
        default:
            return true;
    }
}

// Reports what a check found at `key` below `at` ("" for the checked value itself). A
// ContentReport holds it by reference, which takes no allocation per checked value.
struct CheckReport {
    ContentErrors& errors;
    const std::string& file;
    const JsonPath& at;
    void operator()(const std::string& key, const std::string& message) const {
        errors.Add(file, key.empty() ? at.Pointer() : JsonPath(at, key).Pointer(), message);
    }
};
}  // namespace

void SceneReader::CheckComponent(const PendingCheck& c) {
    // Built from the saved place, so the document is searched for the pointer only if an error
    // needs it.
    JsonPath at(c.where);
    const TypeInfo* type = c.comp->Type();
    ForEachField(type, [&](const FieldInfo& f) {
        CheckValue(f, f.address(c.comp), *c.file, JsonPath(at, f.name));
    });
    // `report` refers to this object through std::cref, so it has to outlive the calls below.
    CheckReport where{_errors, *c.file, at};
    ContentReport report = std::cref(where);
    // Runs the checks of the component's own type and then those of its bases, going upwards.
    for (const TypeInfo* t = type; t; t = t->Base())
        if (t->check) t->check(*c.comp, report);
}

bool SceneReader::CheckValue(const FieldInfo& f, void* addr, const std::string& file,
                             const JsonPath& at) {
    // Stops at a value that is not set, so its parts do not add errors of their own.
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
    // Other kinds, and records whose type is not registered, have nothing inside to check.
    const RecordInfo* record = f.kind == FieldKind::Record ? f.Record() : nullptr;
    if (!record) return true;
    // CheckValue stands before `&& ok`, so every field is visited even after a failure. Inner
    // records are checked before the outer one, and a required field missing inside also holds
    // back the outer record's check.
    for (const FieldInfo& rf : record->fields)
        ok = CheckValue(rf, rf.address(addr), file, JsonPath(at, rf.name)) && ok;
    // A record's own check assumes its required fields are there.
    if (ok && record->check) {
        CheckReport where{_errors, file, at};
        record->check(addr, std::cref(where));
    }
    // Speaks of required fields only; what a record's check reports goes to the errors and does
    // not change it.
    return ok;
}

std::unique_ptr<Scene> LoadSceneText(const std::string& text, const std::string& fileForErrors,
                                     ContentErrors& errors) {
    // The document must outlive the reader, which keeps pointers into it. Both are gone on return,
    // so the Scene must hold copies.
    JsonDocument doc;
    if (!doc.Parse(text, fileForErrors, errors)) return nullptr;
    return SceneReader(fileForErrors, errors).Read(doc.Root());
}

std::unique_ptr<Scene> LoadPrefabText(const std::string& text, const std::string& fileForErrors,
                                      ContentErrors& errors) {
    JsonDocument doc;
    if (!doc.Parse(text, fileForErrors, errors)) return nullptr;
    // With open references, ids found nowhere stay empty without an error and the final checks are
    // skipped. Other errors still give null.
    return SceneReader(fileForErrors, errors, true).Read(doc.Root());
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
        // SceneSource hands back a single text, so the errors are gathered here and joined only
        // when the load fails.
        ContentErrors errors;
        auto scene = LoadSceneFile(ContentFiles::Path("scenes/" + name + ".json"), errors);
        if (!scene) error = errors.Text();
        return scene;
    };
}
