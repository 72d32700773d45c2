#pragma once
#include <string>

#include "engine/foundation/Entity.h"

class SceneObject;

// A call stored as data: the registered method `method` of the component of type
// `component` on `target`, with an argument of `argKind` (none, float, int, string, bool).
struct MethodBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    std::string argKind = "none";
    float floatArg = 0;
    int intArg = 0;
    std::string stringArg;
    bool boolArg = false;

    // Makes the call; returns "" or what was wrong with the binding.
    std::string Invoke() const;
};
