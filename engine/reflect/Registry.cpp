/*
 * Stores the descriptions of component types and records by name and answers lookups on them.
 * Registrars add an entry through the detail functions, then builders append its fields and
 * methods. Entries are held by unique_ptr, so their addresses stay put as the maps grow and can be
 * cached per C++ type. A base is resolved at each lookup, so a type may register before its base.
 */
#include "engine/reflect/Registry.h"

const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "2D vector";
        case FieldKind::Vec3:
            return "3D vector";
        case FieldKind::Color:
            return "colour";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::Record:
            return "record";
        case FieldKind::Array:
            return "array";
        case FieldKind::Callbacks:
            return "callback list";
        case FieldKind::Enum:
            return "word";
    }
    return "?";
}

// Built on the first call, so static registrars in other source files can use it whatever order
// they are initialised in.
Registry& Registry::Get() {
    static Registry r;
    return r;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

const RecordInfo* Registry::FindRecord(const std::string& name) const {
    auto it = _records.find(name);
    return it == _records.end() ? nullptr : it->second.get();
}

// Adding a name again destroys its earlier TypeInfo, so pointers to that one no longer hold.
TypeInfo& Registry::AddType(const std::string& name) {
    auto& slot = _types[name];
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    return *slot;
}

RecordInfo& Registry::AddRecord(const std::string& name) {
    auto& slot = _records[name];
    slot = std::make_unique<RecordInfo>();
    slot->name = name;
    return *slot;
}

namespace detail {
// The reference lasts until the next field is added, since growing the vector may move its
// elements.
FieldInfo& AddField(std::vector<FieldInfo>& fields, const char* name) {
    FieldInfo& f = fields.emplace_back();
    f.name = name;
    return f;
}

FieldInfo& AddElement(FieldInfo& array) {
    array.element = std::make_shared<FieldInfo>();
    array.element->name = array.name;
    // An element has no fixed place in an owner: the caller passes the element's own address, as
    // `at` returns it, and gets it back unchanged.
    array.element->address.Bind(nullptr, [](std::nullptr_t, void* p) { return p; });
    return *array.element;
}

MethodInfo& AddMethod(std::vector<MethodInfo>& methods, const char* name, ArgKind arg) {
    MethodInfo& m = methods.emplace_back();
    m.name = name;
    m.arg = arg;
    return m;
}

TypeInfo& AddType(const char* name, const TypeInfo* (*baseOf)(),
                  std::unique_ptr<SceneComponent> (*create)(),
                  bool (*isInstance)(const SceneComponent*)) {
    TypeInfo& info = Registry::Get().AddType(name);
    info.baseOf = baseOf;
    info.create = create;
    info.isInstance = isInstance;
    return info;
}

RecordInfo& AddRecord(const char* name) {
    return Registry::Get().AddRecord(name);
}
}  // namespace detail

// Own fields are searched before the base's, so a field hides one of the same name further up.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    const TypeInfo* b = Base();
    return b ? b->FindField(n) : nullptr;
}

const FieldInfo* RecordInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    const TypeInfo* b = Base();
    return b ? b->FindMethod(n) : nullptr;
}

// Compares descriptions by address, starting with this type itself; a null `other` gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}
