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

namespace {
void AppendKey(std::string& out, std::string_view key) {
    out += '/';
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

std::string JsonPath::PointerBelow(const JsonPath* ancestor) const {
    if (this == ancestor || !_parent) return "";
    std::string out = _parent->PointerBelow(ancestor);
    if (_isIndex)
        out += "/" + std::to_string(_index);
    else
        AppendKey(out, _key);
    return out;
}

namespace {
using nlohmann::json;

// The parser keeps the last of two equal keys; content that says a thing twice is an
// error instead. Builds the document with the library's own builder and follows its events
// to know where each key sits: the parse callback does the same but costs a third more.
class DuplicateKeys : public nlohmann::detail::json_sax_dom_parser<json> {
    using Builder = nlohmann::detail::json_sax_dom_parser<json>;

public:
    DuplicateKeys(json& out, const std::string& file, ContentErrors& errors)
        : Builder(out, true), _file(file), _errors(errors) {}
    bool null() { return ValueDone(Builder::null()); }
    bool boolean(bool v) { return ValueDone(Builder::boolean(v)); }
    bool number_integer(json::number_integer_t v) { return ValueDone(Builder::number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) {
        return ValueDone(Builder::number_unsigned(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return ValueDone(Builder::number_float(v, s));
    }
    bool string(json::string_t& v) { return ValueDone(Builder::string(v)); }
    bool binary(json::binary_t& v) { return ValueDone(Builder::binary(v)); }
    bool start_object(std::size_t n) {
        _open.push_back(Frame{true});
        return Builder::start_object(n);
    }
    bool start_array(std::size_t n) {
        _open.push_back(Frame{false});
        return Builder::start_array(n);
    }
    bool end_object() { return Close(Builder::end_object()); }
    bool end_array() { return Close(Builder::end_array()); }
    bool key(json::string_t& key) {
        Frame& top = _open.back();
        for (auto& k : top.keys)
            if (k == key)
                _errors.Add(_file, PointerTo(Here(), key), "duplicate key \"" + key + "\"");
        top.keys.push_back(key);
        return Builder::key(key);
    }

private:
    struct Frame {
        bool object;
        std::vector<std::string> keys = {};
        size_t index = 0;
    };
    bool Close(bool ok) {
        _open.pop_back();
        return ValueDone(ok);
    }
    bool ValueDone(bool ok) {
        if (!_open.empty() && !_open.back().object) ++_open.back().index;
        return ok;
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
        json parsed;
        DuplicateKeys builder(parsed, file, errors);
        json::sax_parse(text, &builder);
        out = std::move(parsed);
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
