#pragma once
#include <string>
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
