#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One problem in a content file, located by a JSON pointer ("" is the whole document).
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;
    // "FILE: /json/pointer: message", or "FILE: message" for the whole document.
    std::string Text() const;
};

// The problems a loader found. Loaders collect all of them rather than stopping at the
// first, so that one run shows everything wrong with a file.
class ContentErrors {
public:
    void Add(const std::string& file, const std::string& pointer, const std::string& message);
    // An error of a loader that reports one line, "FILE: /pointer: message" or "FILE: message".
    void AddText(const std::string& text);
    bool Empty() const { return _errors.empty(); }
    size_t Count() const { return _errors.size(); }
    const std::vector<ContentError>& List() const { return _errors; }
    // Every error's Text(), one a line (no newline after the last).
    std::string Text() const;

private:
    std::vector<ContentError> _errors;
};

// JSON pointer of a member or an element below `parent` (escaping '~' and '/').
std::string PointerTo(const std::string& parent, const std::string& key);
std::string PointerTo(const std::string& parent, size_t index);

// Where a value sits in its document: a chain of steps back to the root, each step held by
// the stack frame of the reader that went down into it, its key by reference. A loader
// carries one down for nothing and spells it out only for an error, since a document
// almost always loads without one.
class JsonPath {
public:
    JsonPath() = default;  // the whole document
    JsonPath(const JsonPath& parent, std::string_view key) : _parent(&parent), _key(key) {}
    JsonPath(const JsonPath& parent, size_t index)
        : _parent(&parent), _index(index), _isIndex(true) {}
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
};

// Parses `text`; on a syntax error adds one error with its line and column and returns false.
bool ParseJsonText(const std::string& text, const std::string& file, ContentErrors& errors,
                   nlohmann::json& out);
