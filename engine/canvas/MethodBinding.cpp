#include "engine/canvas/MethodBinding.h"

#include "engine/reflect/Registry.h"
#include "engine/render/NamedValues.h"
#include "engine/scene/SceneObject.h"

namespace {
const std::pair<const char*, ArgKind> kArgKinds[] = {{"none", ArgKind::None},
                                                     {"float", ArgKind::Float},
                                                     {"int", ArgKind::Int},
                                                     {"string", ArgKind::String},
                                                     {"bool", ArgKind::Bool}};
}  // namespace

REGISTER_RECORD(MethodBinding) {
    r.Field("target", &MethodBinding::target);
    r.Field("component", &MethodBinding::component);
    r.Field("method", &MethodBinding::method);
    r.Choice("argKind", &MethodBinding::argKind, NamesOf(kArgKinds));
    r.Field("floatArg", &MethodBinding::floatArg);
    r.Field("intArg", &MethodBinding::intArg);
    r.Field("stringArg", &MethodBinding::stringArg);
    r.Field("boolArg", &MethodBinding::boolArg);
}

namespace {
bool ParseArgKind(const std::string& name, ArgKind& out) {
    return FindNamed(kArgKinds, name, out);
}

SceneComponent* FindComponent(const SceneObject* obj, const TypeInfo* type) {
    for (auto& c : obj->Components())
        if (c->IsAlive() && c->Type() && c->Type()->IsA(type)) return c.get();
    return nullptr;
}
}  // namespace

std::string MethodBinding::Invoke() const {
    if (!target) return "target: the object is missing or destroyed";
    const TypeInfo* type = Registry::Get().Find(component);
    if (!type) return "component: no component type \"" + component + "\"";
    SceneComponent* c = FindComponent(target.Get(), type);
    if (!c) return "component: \"" + target->name + "\" has no " + component;
    const MethodInfo* m = c->Type()->FindMethod(method);
    if (!m) return "method: " + component + " has no method \"" + method + "\"";
    MethodArg arg;
    if (!ParseArgKind(argKind, arg.kind))
        return "argKind: \"" + argKind + "\" is not none, float, int, string or bool";
    if (arg.kind != m->arg)
        return "argKind: " + component + "." + method + " takes another argument";
    arg.f = floatArg;
    arg.i = intArg;
    arg.s = stringArg;
    arg.b = boolArg;
    m->invoke(c, arg);
    return "";
}
