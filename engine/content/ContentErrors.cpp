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

void ContentErrors::AddText(const std::string& text) {
    size_t colon = text.find(": ");
    if (colon == std::string::npos) {
        Add("", "", text);
        return;
    }
    std::string file = text.substr(0, colon), rest = text.substr(colon + 2);
    size_t end = rest.find(": ");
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

namespace {
using nlohmann::json;

// The parser keeps the last of two equal keys; content that says a thing twice is an
// error instead. Follows the parse events to know where each key sits.
class DuplicateKeys {
public:
    DuplicateKeys(const std::string& file, ContentErrors& errors) : _file(file), _errors(errors) {}
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                _open.push_back(Frame{true});
                break;
            case json::parse_event_t::array_start:
                _open.push_back(Frame{false});
                break;
            case json::parse_event_t::key:
                Key(parsed.get<std::string>());
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                _open.pop_back();
                ValueDone();
                break;
            case json::parse_event_t::value:
                ValueDone();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::vector<std::string> keys = {};
        size_t index = 0;
    };
    void Key(const std::string& key) {
        Frame& top = _open.back();
        for (auto& k : top.keys)
            if (k == key)
                _errors.Add(_file, PointerTo(Here(), key), "duplicate key \"" + key + "\"");
        top.keys.push_back(key);
    }
    void ValueDone() {
        if (!_open.empty() && !_open.back().object) ++_open.back().index;
    }
    // Pointer of the innermost open container.
    std::string Here() const {
        std::string out;
        for (size_t i = 0; i + 1 < _open.size(); ++i)
            out = _open[i].object ? PointerTo(out, _open[i].keys.back())
                                  : PointerTo(out, _open[i].index);
        return out;
    }
    const std::string& _file;
    ContentErrors& _errors;
    std::vector<Frame> _open;
};
}  // namespace

bool ParseJsonText(const std::string& text, const std::string& file, ContentErrors& errors,
                   nlohmann::json& out) {
    size_t before = errors.Count();
    try {
        out = nlohmann::json::parse(text, DuplicateKeys(file, errors));
        return errors.Count() == before;
    } catch (const nlohmann::json::exception& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line L,
        // column C: ..."; the bracketed tag means nothing to a content author.
        std::string what = e.what();
        size_t tag = what.find("] ");
        errors.Add(file, "", tag == std::string::npos ? what : what.substr(tag + 2));
        return false;
    }
}
