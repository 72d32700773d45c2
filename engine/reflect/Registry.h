#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/foundation/CallbackList.h"
#include "engine/foundation/Entity.h"
#include "engine/math/Vec.h"

class SceneComponent;
class SceneObject;
struct RecordInfo;
struct TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<SomeComponent>
    Asset,         // AssetRef<T>: a named content file
    Enum,          // an enum class, written as one of its words
    Record,        // a plain struct registered with RecordRegistry
    Array,         // std::vector of any of the above
    Callbacks,     // CallbackList: runtime only, never in content
};

const char* FieldKindName(FieldKind k);

// Loads an asset field from its content name; returns an error text or "".
using AssetResolver = std::string (*)(void* field, const std::string& name);
using AssetNamer = std::string (*)(const void* field);

// Reports a problem that a check of loaded content found: `key` is the field (or "" for
// the value itself) below the place where the checked value was written.
using ContentReport = std::function<void(const std::string& key, const std::string& message)>;

namespace detail {
// A call bound to one small value (a member pointer, a function pointer, a table's address),
// kept as raw bytes beside a plain function that knows the value's type. Every field and method
// registers while the program starts: binding one of these is a few stores, where a
// std::function costs an inlined construction, swap and destruction at each registration.
template <class Sig>
class BoundCall;
template <class R, class... A>
class BoundCall<R(A...)> {
public:
    // Calls `use(value, args...)`; `use` captures nothing, the value is what it needs.
    template <class P, class Use>
    void Bind(P value, Use) {
        static_assert(sizeof(P) <= sizeof(_value) && std::is_trivially_copyable_v<P>);
        static_assert(std::is_empty_v<Use>, "the bound value replaces any capture");
        std::memcpy(_value, &value, sizeof value);
        _call = [](const unsigned char* bytes, A... a) -> R {
            P p;
            std::memcpy(&p, bytes, sizeof p);
            return Use{}(p, std::forward<A>(a)...);
        };
    }
    R operator()(A... a) const { return _call(_value, std::forward<A>(a)...); }
    explicit operator bool() const { return _call != nullptr; }

private:
    R (*_call)(const unsigned char*, A...) = nullptr;
    alignas(void*) unsigned char _value[2 * sizeof(void*)] = {};
};
}  // namespace detail

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // The scene must set it: a reference or an asset that is not empty, a text that is not
    // empty, an array with at least one element and no empty references.
    bool required = false;
    // Address of the field inside its owner (a component or a record).
    detail::BoundCall<void*(void*)> address;
    // ComponentRef: accepts an entity of the right type; the target type's name.
    bool (*accepts)(Entity*) = nullptr;
    std::string targetType;
    // Record: its description (looked up late: records may register after their users).
    const RecordInfo* (*recordOf)() = nullptr;
    const RecordInfo* Record() const { return recordOf ? recordOf() : nullptr; }
    // Asset: how to load and how to name it.
    AssetResolver resolveAsset = nullptr;
    AssetNamer assetName = nullptr;
    std::string assetKind;
    // Enum fields, and string fields limited to some words: the words the value may be
    // (empty: any string). An enum's value is the index of its word here.
    std::vector<std::string> choices;
    detail::BoundCall<size_t(const void*)> enumIndex;
    detail::BoundCall<void(void*, size_t)> setEnumIndex;
    // Copies the field's value between two addresses (used when cloning templates).
    void (*copy)(void* dst, const void* src) = nullptr;
    // Array: the element's description and the vector's operations.
    std::shared_ptr<FieldInfo> element;
    size_t (*size)(void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Callbacks: visits the targets (for reference accounting).
    void (*callbackTargets)(void*, const std::function<void(const RefBase&)>&) = nullptr;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    // Runs on every loaded value of the record once the whole scene is read.
    detail::BoundCall<void(void* value, const ContentReport&)> check;
    const FieldInfo* FindField(std::string_view n) const;
};

enum class ArgKind { None, Float, Int, String, Bool };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    float f = 0;
    int i = 0;
    std::string s;
    bool b = false;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    detail::BoundCall<void(SceneComponent*, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* (*baseOf)() = nullptr;  // late: the base may register after this type
    const TypeInfo* Base() const { return baseOf ? baseOf() : nullptr; }
    std::unique_ptr<SceneComponent> (*create)() = nullptr;
    bool (*isInstance)(const SceneComponent*) = nullptr;
    std::vector<FieldInfo> fields;  // own fields; ForEachField walks the base's first
    std::vector<MethodInfo> methods;
    // Runs on every loaded component of the type once the whole scene is read (the base's
    // check runs too): what the fields alone cannot say, such as a sibling it needs.
    detail::BoundCall<void(SceneComponent&, const ContentReport&)> check;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    bool IsA(const TypeInfo* other) const;
};

// Builds a component of type T with its hook set; defined with SceneComponent.
template <class T>
std::unique_ptr<SceneComponent> MakeComponent();

// Marker base for asset references so the registry can recognise them.
struct AssetRefBase {};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsCallbacks : std::false_type {};
template <class... A>
struct IsCallbacks<CallbackList<A...>> : std::true_type {};
// An enum field's words and how to read and set its value by word index. The table is
// a static array of (word, value) pairs, so the calls may keep referring to it.
template <class E, size_t N>
void DescribeEnum(FieldInfo& f, const std::pair<const char*, E> (&table)[N]) {
    using Table = std::pair<const char*, E>[N];
    f.choices.clear();
    for (auto& entry : table) f.choices.push_back(entry.first);
    f.enumIndex.Bind(&table, [](const Table* t, const void* p) {
        E value = *static_cast<const E*>(p);
        for (size_t i = 0; i < N; ++i)
            if ((*t)[i].second == value) return i;
        return size_t(0);
    });
    f.setEnumIndex.Bind(
        &table, [](const Table* t, void* p, size_t i) { *static_cast<E*>(p) = (*t)[i].second; });
}

// The parts of a registration that do not depend on the registered types, kept out of line
// so that each of the many registrations stays a short run of calls and stores.
FieldInfo& AddField(std::vector<FieldInfo>& fields, const char* name);
// An array's element description: named as the array, at the address it is given.
FieldInfo& AddElement(FieldInfo& array);
MethodInfo& AddMethod(std::vector<MethodInfo>& methods, const char* name, ArgKind arg);
TypeInfo& AddType(const char* name, const TypeInfo* (*baseOf)(),
                  std::unique_ptr<SceneComponent> (*create)(),
                  bool (*isInstance)(const SceneComponent*));
RecordInfo& AddRecord(const char* name);
}  // namespace detail

class Registry {
public:
    static Registry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const RecordInfo* FindRecord(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() const {
        return _types;
    }

    TypeInfo& AddType(const std::string& name);
    RecordInfo& AddRecord(const std::string& name);

    // Fills a FieldInfo for a member of type M; the kind follows from M.
    template <class M>
    static void Describe(FieldInfo& f);

    // Type info of a registered component class (by its C++ type).
    template <class T>
    static const TypeInfo*& InfoOf() {
        static const TypeInfo* info = nullptr;
        return info;
    }
    template <class R>
    static const RecordInfo*& RecordOf() {
        static const RecordInfo* info = nullptr;
        return info;
    }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _types;
    std::map<std::string, std::unique_ptr<RecordInfo>> _records;
};

template <class M>
void Registry::Describe(FieldInfo& f) {
    f.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_enum_v<M>) {
        f.kind = FieldKind::Enum;  // its words come from the Enum builder
    } else if constexpr (std::is_same_v<M, Vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<M, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (detail::IsRef<M>::value) {
        using T = typename detail::IsRef<M>::Target;
        if constexpr (std::is_same_v<T, SceneObject>) {
            f.kind = FieldKind::ObjectRef;
        } else {
            f.kind = FieldKind::ComponentRef;
            f.accepts = [](Entity* e) { return dynamic_cast<T*>(e) != nullptr; };
            f.targetType = T::TypeName();
        }
    } else if constexpr (detail::IsCallbacks<M>::value) {
        f.kind = FieldKind::Callbacks;
        f.callbackTargets = [](void* p, const std::function<void(const RefBase&)>& visit) {
            static_cast<M*>(p)->ForEachTarget(visit);
        };
    } else if constexpr (std::is_base_of_v<AssetRefBase, M>) {
        f.kind = FieldKind::Asset;
        f.assetKind = M::Kind();
        f.resolveAsset = [](void* p, const std::string& n) { return static_cast<M*>(p)->Load(n); };
        f.assetName = [](const void* p) { return static_cast<const M*>(p)->name; };
    } else if constexpr (detail::IsVector<M>::value) {
        using E = typename detail::IsVector<M>::Elem;
        f.kind = FieldKind::Array;
        Describe<E>(detail::AddElement(f));
        f.size = [](void* p) { return static_cast<M*>(p)->size(); };
        f.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        f.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else {
        f.kind = FieldKind::Record;
        f.recordOf = [] { return RecordOf<M>(); };
        static_assert(std::is_class_v<M>, "unsupported field type");
    }
}

// One registration per component type:
//   REGISTER_COMPONENT(DragObject, SceneComponent) {
//       t.Field("moveSpeed", &DragObject::moveSpeed);
//       t.Method("StartDragging", &DragObject::StartDragging);
//   }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}
    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo& f = detail::AddField(_info.fields, name);
        f.address.Bind(member, [](M T::*m, void* owner) -> void* {
            return &(static_cast<T*>(static_cast<SceneComponent*>(owner))->*m);
        });
        Registry::Describe<M>(f);
        return *this;
    }
    // A string field that content may only set to one of `choices`.
    TypeBuilder& Choice(const char* name, std::string T::*member,
                        std::vector<std::string> choices) {
        Field(name, member);
        _info.fields.back().choices = std::move(choices);
        return *this;
    }
    // An enum field, written as the word of its value in `table`.
    template <class E, size_t N>
    TypeBuilder& Enum(const char* name, E T::*member, const std::pair<const char*, E> (&table)[N]) {
        Field(name, member);
        detail::DescribeEnum(_info.fields.back(), table);
        return *this;
    }
    // The field added last must be set by the scene.
    TypeBuilder& Required() {
        _info.fields.back().required = true;
        return *this;
    }
    TypeBuilder& Check(void (*check)(T&, const ContentReport&)) {
        _info.check.Bind(check,
                         [](void (*fn)(T&, const ContentReport&), SceneComponent& c,
                            const ContentReport& report) { fn(static_cast<T&>(c), report); });
        return *this;
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)()) {
        return Add(name, ArgKind::None, m,
                   [](void (C::*fn)(), SceneComponent* c, const MethodArg&) {
                       (static_cast<T*>(c)->*fn)();
                   });
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)(float)) {
        return Add(name, ArgKind::Float, m,
                   [](void (C::*fn)(float), SceneComponent* c, const MethodArg& a) {
                       (static_cast<T*>(c)->*fn)(a.f);
                   });
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)(int)) {
        return Add(name, ArgKind::Int, m,
                   [](void (C::*fn)(int), SceneComponent* c, const MethodArg& a) {
                       (static_cast<T*>(c)->*fn)(a.i);
                   });
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)(bool)) {
        return Add(name, ArgKind::Bool, m,
                   [](void (C::*fn)(bool), SceneComponent* c, const MethodArg& a) {
                       (static_cast<T*>(c)->*fn)(a.b);
                   });
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)(std::string)) {
        return Add(name, ArgKind::String, m,
                   [](void (C::*fn)(std::string), SceneComponent* c, const MethodArg& a) {
                       (static_cast<T*>(c)->*fn)(a.s);
                   });
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)(const std::string&)) {
        return Add(name, ArgKind::String, m,
                   [](void (C::*fn)(const std::string&), SceneComponent* c, const MethodArg& a) {
                       (static_cast<T*>(c)->*fn)(a.s);
                   });
    }

private:
    template <class P, class Call>
    TypeBuilder& Add(const char* name, ArgKind k, P method, Call call) {
        detail::AddMethod(_info.methods, name, k).invoke.Bind(method, call);
        return *this;
    }
    TypeInfo& _info;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : _info(info) {}
    template <class M>
    RecordBuilder& Field(const char* name, M R::*member) {
        FieldInfo& f = detail::AddField(_info.fields, name);
        f.address.Bind(member,
                       [](M R::*m, void* owner) -> void* { return &(static_cast<R*>(owner)->*m); });
        Registry::Describe<M>(f);
        return *this;
    }
    RecordBuilder& Choice(const char* name, std::string R::*member,
                          std::vector<std::string> choices) {
        Field(name, member);
        _info.fields.back().choices = std::move(choices);
        return *this;
    }
    template <class E, size_t N>
    RecordBuilder& Enum(const char* name, E R::*member,
                        const std::pair<const char*, E> (&table)[N]) {
        Field(name, member);
        detail::DescribeEnum(_info.fields.back(), table);
        return *this;
    }
    RecordBuilder& Required() {
        _info.fields.back().required = true;
        return *this;
    }
    RecordBuilder& Check(void (*check)(R&, const ContentReport&)) {
        _info.check.Bind(check,
                         [](void (*fn)(R&, const ContentReport&), void* value,
                            const ContentReport& report) { fn(*static_cast<R*>(value), report); });
        return *this;
    }

private:
    RecordInfo& _info;
};

namespace detail {
template <class T, class Base>
struct TypeRegistrar {
    explicit TypeRegistrar(void (*fill)(TypeBuilder<T>&)) {
        if constexpr (std::is_same_v<Base, void>) {
            static_assert(std::is_same_v<T, SceneComponent>, "only SceneComponent has no base");
        } else {
            static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                          "REGISTER_COMPONENT(T, Base): Base is not a base of T");
        }
        static_assert(std::is_same_v<decltype(&T::ComponentTypeName), const char* (T::*)() const>,
                      "a registered component declares COMPONENT_TYPE in its class");
        const TypeInfo* (*baseOf)() = nullptr;
        if constexpr (!std::is_same_v<Base, void>) baseOf = [] { return Registry::InfoOf<Base>(); };
        std::unique_ptr<SceneComponent> (*create)() = nullptr;
        if constexpr (!std::is_abstract_v<T>) create = &MakeComponent<T>;
        TypeInfo& info = AddType(T::TypeName(), baseOf, create, [](const SceneComponent* c) {
            return dynamic_cast<const T*>(c) != nullptr;
        });
        Registry::InfoOf<T>() = &info;
        TypeBuilder<T> b(info);
        fill(b);
    }
};
template <class R>
struct RecordRegistrar {
    RecordRegistrar(const char* name, void (*fill)(RecordBuilder<R>&)) {
        RecordInfo& info = AddRecord(name);
        Registry::RecordOf<R>() = &info;
        RecordBuilder<R> b(info);
        fill(b);
    }
};
}  // namespace detail

#define FB_CONCAT2(a, b) a##b
#define FB_CONCAT(a, b) FB_CONCAT2(a, b)

// Registers T, whose registered base is Base (void for SceneComponent itself).
#define REGISTER_COMPONENT(T, Base)                                                         \
    static void FB_CONCAT(Fill_, T)(TypeBuilder<T> & t);                                    \
    static detail::TypeRegistrar<T, Base> FB_CONCAT(g_registrar_, T)(&FB_CONCAT(Fill_, T)); \
    static void FB_CONCAT(Fill_, T)([[maybe_unused]] TypeBuilder<T> & t)

#define REGISTER_RECORD(R)                                                                     \
    static void FB_CONCAT(FillRecord_, R)(RecordBuilder<R> & r);                               \
    static detail::RecordRegistrar<R> FB_CONCAT(g_record_, R)(#R, &FB_CONCAT(FillRecord_, R)); \
    static void FB_CONCAT(FillRecord_, R)(RecordBuilder<R> & r)
