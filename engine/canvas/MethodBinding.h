#pragma once
#include <string>

#include "engine/foundation/Entity.h"
#include "engine/reflect/Registry.h"

class SceneObject;
class SceneComponent;

// A call stored as data: the registered method `method` of the component of type
// `component` on `target`, with an argument of `argKind` (none, float, int, string, bool).
// Content is checked when its scene loads, so a click only finds a target gone since.
struct MethodBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    ArgKind argKind = ArgKind::None;
    float floatArg = 0;
    int intArg = 0;
    std::string stringArg;
    bool boolArg = false;

    // Makes the call; returns "" or what was wrong with the binding ("FIELD: message").
    std::string Invoke() const;
    // What is wrong with the binding as it stands ("FIELD: message"), or "".
    std::string Problem() const { return Resolve(nullptr, nullptr); }

private:
    std::string Resolve(SceneComponent** component, const MethodInfo** method) const;
};
