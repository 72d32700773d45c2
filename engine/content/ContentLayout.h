#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/Registry.h"

// The one text layout of content files (scenes, prefabs, rigs, controllers): two-space
// indentation, one value a line, lists of numbers on one line, floats as the shortest
// text that reads back as the same single-precision value, whole ones as integers.
namespace ContentLayout {
using Json = nlohmann::ordered_json;

Json Number(float f);
// The document laid out, with a newline at the end.
std::string Text(const Json& doc);

// A field's value as content writes it. `reference` names the target of a reference
// field (null when it has none or cannot be named).
using RefNamer = std::function<Json(const FieldInfo&, const RefBase&)>;
Json FieldValue(const FieldInfo& f, void* addr, const RefNamer& reference);
// `value` with the keys that equal `base` left out, records compared key by key.
Json Diff(const Json& value, const Json& base);

// Puts scene documents in their written form: keys in a fixed order, values as their
// field kind writes them, and only what differs from a fresh object or component. Both
// the saver and --normalize go through it, so that they lay a scene out alike.
class Canonical {
public:
    Canonical();
    ~Canonical();
    // An object: id, name (left out when it is the id), parent, tag, active, layer,
    // position ([x, y] when z is 0), rotation, scale, components; defaults left out.
    Json Object(const Json& o);
    // A prefab instance: every key it gives is kept, since each overrides the prefab.
    Json Instance(const Json& o);
    // A component: type, enabled (when false), its fields in their registered order.
    Json Component(const Json& c);

private:
    // `base` is the value of a fresh owner (left out when equal), `scratch` the same
    // field in a fresh owner, where arrays make a fresh element to compare with.
    Json Value(const FieldInfo& f, const Json& v, const Json* base, void* scratch);
    Json Overrides(const Json& overrides);
    const Json& Defaults(const TypeInfo& type);
    SceneComponent* Scratch(const TypeInfo& type);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};
}  // namespace ContentLayout
