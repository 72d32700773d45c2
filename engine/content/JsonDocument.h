#pragma once
#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentErrors.h"

using JsonValue = rapidjson::Value;

// A content file's JSON, read strictly: a syntax error, a key given twice in one object or
// a text that is not UTF-8 is an error naming its place. The values live in the document's
// pool and their texts in its own copy of the file, so that reading allocates little and
// the whole document goes in one free.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    // False after adding what was wrong to `errors`.
    bool Parse(const std::string& text, const std::string& file, ContentErrors& errors);
    const JsonValue& Root() const { return _doc; }

private:
    std::vector<char> _text;  // parsed in place: the document's strings point into it
    rapidjson::Document _doc;
};

// A value of a document, for a reader that comes back to it once the steps that led there
// are gone.
struct JsonPlace {
    const JsonValue* root;
    const JsonValue* value;
};

// Where a value sits in its document: a chain of steps back to the root, each step held by
// the stack frame of the reader that went down into it, its key by reference. A reader
// carries one down for nothing and spells it out only for an error, since a document
// almost always reads without one.
class JsonPath {
public:
    JsonPath() = default;  // the whole document
    JsonPath(const JsonPath& parent, std::string_view key) : _parent(&parent), _key(key) {}
    JsonPath(const JsonPath& parent, size_t index)
        : _parent(&parent), _index(index), _isIndex(true) {}
    // Starts at a place, which is looked for in its document only when spelt out.
    explicit JsonPath(JsonPlace place) : _place(place) {}
    JsonPath(const JsonPath&) = delete;
    JsonPath& operator=(const JsonPath&) = delete;
    // The JSON pointer, "" for the whole document.
    std::string Pointer() const { return PointerBelow(nullptr); }
    // The pointer from `ancestor` (one of the steps above) down to here.
    std::string PointerBelow(const JsonPath* ancestor) const;

private:
    const JsonPath* _parent = nullptr;
    std::string_view _key;
    size_t _index = 0;
    bool _isIndex = false;
    JsonPlace _place{nullptr, nullptr};
};

// The value of `key` in the object `o`, or null when it has none.
const JsonValue* Member(const JsonValue& o, std::string_view key);
inline std::string_view StringOf(const JsonValue& s) {
    return {s.GetString(), s.GetStringLength()};
}
inline std::string_view MemberKey(const JsonValue::Member& m) {
    return StringOf(m.name);
}
// How a value reads in an error: a number as the content tools write it, anything else by
// its JSON type ("string", "object", ...).
std::string Describe(const JsonValue& v);
// A value as written in JSON, for an error: arrays and objects by their type only.
std::string ValueText(const JsonValue& v);
