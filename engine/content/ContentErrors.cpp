#include "engine/content/ContentErrors.h"

#include <nlohmann/json.hpp>

std::string ContentError::Text() const {
    if (pointer.empty()) return file + ": " + message;
    return file + ": " + pointer + ": " + message;
}

void ContentErrors::Add(const std::string& file, const std::string& pointer,
                        const std::string& message) {
    _errors.push_back(ContentError{file, pointer, message});
}

std::string ContentErrors::Text() const {
    std::string out;
    for (auto& e : _errors) out += (out.empty() ? "" : "\n") + e.Text();
    return out;
}

std::string PointerTo(const std::string& parent, const std::string& key) {
    std::string out = parent + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string PointerTo(const std::string& parent, size_t index) {
    return parent + "/" + std::to_string(index);
}

bool ParseJsonText(const std::string& text, const std::string& file, ContentErrors& errors,
                   nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line L,
        // column C: ..."; the bracketed tag means nothing to a content author.
        std::string what = e.what();
        size_t tag = what.find("] ");
        errors.Add(file, "", tag == std::string::npos ? what : what.substr(tag + 2));
        return false;
    }
}
