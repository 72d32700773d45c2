#pragma once
#include "engine/reflect/Registry.h"

// The one walk over registered fields, shared by everything that reads or writes them
// generically (loading, saving, cloning, reference accounting).
//
// VisitValue hands a field's value to the visitor member for its kind:
//   Bool(f, bool&)  Int(f, int&)  Float(f, float&)  String(f, std::string&)
//   Vec2(f, Vec2&)  Vec3(f, Vec3&)  Color(f, Color&)  Ref(f, RefBase&)  Asset(f, void*)
//   Enum(f, void*) (f.enumIndex and f.setEnumIndex read and set it by word)
//   Record(f, void*)  Array(f, void*)  Callbacks(f, void*)
// A visitor defines only the members it cares about; the others are skipped, except that
// a visitor without Record or Array is led inside them, field by field and element by
// element. A visitor led by a document (the loader) takes records and arrays itself and
// steps in with VisitValue on the parts the document names.

// The fields of a type, base fields first, without building a list.
template <class Fn>
void ForEachField(const TypeInfo* type, Fn&& fn) {
    if (!type) return;
    ForEachField(type->Base(), fn);
    for (const FieldInfo& f : type->fields) fn(f);
}

template <class V>
void VisitValue(const FieldInfo& f, void* addr, V& v) {
#define FB_VISIT(Member, T)                                                                 \
    if constexpr (requires(T & x) { v.Member(f, x); }) v.Member(f, *static_cast<T*>(addr)); \
    break;
    switch (f.kind) {
        case FieldKind::Bool:
            FB_VISIT(Bool, bool)
        case FieldKind::Int:
            FB_VISIT(Int, int)
        case FieldKind::Float:
            FB_VISIT(Float, float)
        case FieldKind::String:
            FB_VISIT(String, std::string)
        case FieldKind::Vec2:
            FB_VISIT(Vec2, ::Vec2)
        case FieldKind::Vec3:
            FB_VISIT(Vec3, ::Vec3)
        case FieldKind::Color:
            FB_VISIT(Color, ::Color)
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            FB_VISIT(Ref, RefBase)
        case FieldKind::Asset:
            if constexpr (requires { v.Asset(f, addr); }) v.Asset(f, addr);
            break;
        case FieldKind::Enum:
            if constexpr (requires { v.Enum(f, addr); }) v.Enum(f, addr);
            break;
        case FieldKind::Callbacks:
            if constexpr (requires { v.Callbacks(f, addr); }) v.Callbacks(f, addr);
            break;
        case FieldKind::Record:
            if constexpr (requires { v.Record(f, addr); }) {
                v.Record(f, addr);
            } else if (const RecordInfo* r = f.Record()) {
                for (const FieldInfo& rf : r->fields) VisitValue(rf, rf.address(addr), v);
            }
            break;
        case FieldKind::Array:
            if constexpr (requires { v.Array(f, addr); }) {
                v.Array(f, addr);
            } else {
                for (size_t i = 0, n = f.size(addr); i < n; ++i)
                    VisitValue(*f.element, f.at(addr, i), v);
            }
            break;
    }
#undef FB_VISIT
}

// Every registered field of a component (or a record owner), base fields first.
template <class V>
void VisitFields(const TypeInfo* type, void* owner, V& v) {
    ForEachField(type, [&](const FieldInfo& f) { VisitValue(f, f.address(owner), v); });
}
