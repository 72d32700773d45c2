/*
 * Collects content problems, converts them to and from their one-line text form, and builds the
 * JSON pointers that locate them.
 */
#include "engine/content/ContentErrors.h"

std::string ContentError::Text() const {
    if (pointer.empty()) return file + ": " + message;
    return file + ": " + pointer + ": " + message;
}

void ContentErrors::Add(const std::string& file, const std::string& pointer,
                        const std::string& message) {
    _errors.push_back(ContentError{file, pointer, message});
}

void ContentErrors::AddText(const std::string& text) {
    size_t colon = text.find(": ");
    if (colon == std::string::npos) {
        Add("", "", text);
        return;
    }
    std::string file = text.substr(0, colon), rest = text.substr(colon + 2);
    size_t end = rest.find(": ");
    // Both tests are needed to take a pointer: "a.json: /x: bad" splits in three, while "a.json:
    // /x" has no second separator, so "/x" stays the message.
    if (rest.starts_with("/") && end != std::string::npos)
        Add(file, rest.substr(0, end), rest.substr(end + 2));
    else
        Add(file, "", rest);
}

std::string ContentErrors::Text() const {
    std::string out;
    for (auto& e : _errors) {
        if (!out.empty()) out += '\n';
        out += e.Text();
    }
    return out;
}

namespace {
void AppendKey(std::string& out, std::string_view key) {
    out += '/';
    // A single pass keeps the '~' of an escape from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}
}  // namespace

std::string PointerTo(const std::string& parent, const std::string& key) {
    std::string out = parent;
    AppendKey(out, key);
    return out;
}

std::string PointerTo(const std::string& parent, size_t index) {
    return parent + "/" + std::to_string(index);
}
