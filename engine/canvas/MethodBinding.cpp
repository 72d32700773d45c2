/*
 * Turns a call stored as data into a real one by looking up its target, component, method and
 * argument kind in the registry. Resolve does all the checking: Problem calls it for the message
 * alone, CheckBinding passes that message to the content report, and Invoke makes the call once it
 * succeeds. Messages have the form "FIELD: message", and an empty string means success.
 */
#include "engine/canvas/MethodBinding.h"

#include "engine/scene/SceneObject.h"

namespace {
// Serves both ways: the record reads argKind by these words, and ArgKindName turns a kind back
// into its word for messages.
const std::pair<const char*, ArgKind> kArgKinds[] = {{"none", ArgKind::None},
                                                     {"float", ArgKind::Float},
                                                     {"int", ArgKind::Int},
                                                     {"string", ArgKind::String},
                                                     {"bool", ArgKind::Bool}};

const char* ArgKindName(ArgKind k) {
    for (auto& [word, kind] : kArgKinds)
        if (kind == k) return word;
    return "?";
}

void CheckBinding(MethodBinding& b, const ContentReport& report) {
    std::string problem = b.Problem();
    if (problem.empty()) return;
    // Splits at the first ": ", so "component: no component type" is reported against the field
    // `component`. Every message from Resolve must therefore start with a field name and that
    // separator.
    size_t colon = problem.find(": ");
    report(problem.substr(0, colon), problem.substr(colon + 2));
}

// Returns the first live match in component order, so a second component of the same type on the
// object cannot be reached.
SceneComponent* FindComponent(const SceneObject* obj, const TypeInfo* type) {
    for (auto& c : obj->Components())
        if (c->IsAlive() && c->Type() && c->Type()->IsA(type)) return c.get();
    return nullptr;
}
}  // namespace

REGISTER_RECORD(MethodBinding) {
    r.Field("target", &MethodBinding::target).Required();
    r.Field("component", &MethodBinding::component);
    r.Field("method", &MethodBinding::method);
    r.Enum("argKind", &MethodBinding::argKind, kArgKinds);
    r.Field("floatArg", &MethodBinding::floatArg);
    r.Field("intArg", &MethodBinding::intArg);
    r.Field("stringArg", &MethodBinding::stringArg);
    r.Field("boolArg", &MethodBinding::boolArg);
    r.Check(&CheckBinding);
}

// Each check relies on the ones before it, so only the first problem is reported.
std::string MethodBinding::Resolve(SceneComponent** component, const MethodInfo** found) const {
    if (!target) return "target: the object is missing or destroyed";
    const TypeInfo* type = Registry::Get().Find(this->component);
    if (!type) return "component: no component type \"" + this->component + "\"";
    SceneComponent* c = FindComponent(target.Get(), type);
    if (!c) return "component: \"" + target->name + "\" has no " + this->component;
    // Searches the component's actual type, which may be derived from the one named.
    const MethodInfo* m = c->Type()->FindMethod(method);
    if (!m) return "method: " + this->component + " has no method \"" + method + "\"";
    // The kinds must match exactly: an int argument is not converted for a method that takes a
    // float.
    if (argKind != m->arg)
        return std::string("argKind: ") + this->component + "." + method + " takes " +
               (m->arg == ArgKind::None ? "no argument" : std::string("a ") + ArgKindName(m->arg)) +
               ", not " + (argKind == ArgKind::None ? "none" : ArgKindName(argKind));
    // Written only on success, and either pointer may be null, as when Problem wants just the
    // message.
    if (component) *component = c;
    if (found) *found = m;
    return "";
}

std::string MethodBinding::Invoke() const {
    SceneComponent* c = nullptr;
    const MethodInfo* m = nullptr;
    // Resolved again at each call because the target may have been destroyed since the last one.
    std::string error = Resolve(&c, &m);
    if (!error.empty()) return error;
    MethodArg arg;
    arg.kind = argKind;
    arg.f = floatArg;
    arg.i = intArg;
    arg.s = stringArg;
    arg.b = boolArg;
    m->invoke(c, arg);
    return "";
}
