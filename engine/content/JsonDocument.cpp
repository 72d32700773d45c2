#include "engine/content/JsonDocument.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {
// Iterative, so that deep nesting cannot run the stack out. Numbers come as their text:
// the parser's own conversion of long numbers near a double's limits reads outside its
// tables.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

// A text of ASCII alone is UTF-8, and most content is: the parser's check of every
// character is wanted only for the others.
bool IsAscii(const std::string& text) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080u) == 0;
}

// The nearest double, as both conversions give it: from_chars is the faster where the
// library has it for doubles, and leaves a value below a double's range to strtod.
double ToDouble(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    double d;
    if (std::from_chars(text.data(), text.data() + text.size(), d).ec == std::errc()) return d;
#endif
    return std::strtod(std::string(text).c_str(), nullptr);
}

// Builds the document from the parser's events and follows them to know where each value
// sits. The parser keeps both of two equal keys; content that says a thing twice is an
// error instead. It also lets a lone UTF-16 low surrogate ("\udc00") through as bytes that
// are not UTF-8, which nothing downstream could write back; only a text with a "\u" escape
// can hold one.
class StrictBuilder {
public:
    StrictBuilder(rapidjson::Document& doc, const std::string& text, const std::string& file,
                  ContentErrors& errors)
        : _doc(doc),
          _file(file),
          _errors(errors),
          _escapes(text.find("\\u") != std::string::npos) {}
    bool Null() { return ValueDone(_doc.Null()); }
    bool Bool(bool b) { return ValueDone(_doc.Bool(b)); }
    // The parser's interface has these, though with numbers as text it calls RawNumber.
    bool Int(int i) { return ValueDone(_doc.Int(i)); }
    bool Uint(unsigned u) { return ValueDone(_doc.Uint(u)); }
    bool Int64(int64_t i) { return ValueDone(_doc.Int64(i)); }
    bool Uint64(uint64_t u) { return ValueDone(_doc.Uint64(u)); }
    bool Double(double d) { return ValueDone(_doc.Double(d)); }
    // A number without a fraction or an exponent is an integer while it fits 64 bits, as
    // elsewhere in the content tools; a double out of range is refused.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        std::string_view text(s, n);
        if (text.find_first_of(".eE") == std::string_view::npos) {
            int64_t i;
            uint64_t u;
            if (text[0] == '-' ? std::from_chars(s, s + n, i).ec == std::errc()
                               : std::from_chars(s, s + n, u).ec == std::errc())
                return ValueDone(text[0] == '-' ? _doc.Int64(i) : _doc.Uint64(u));
        }
        double d = ToDouble(text);
        if (!std::isfinite(d)) {
            _failure = "number overflow parsing '" + std::string(text) + "'";
            return false;
        }
        return ValueDone(_doc.Double(d));
    }
    // Why the builder stopped the parse ("" when it did not).
    const std::string& Failure() const { return _failure; }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        CheckUtf8({s, n}, "a text");
        return ValueDone(_doc.String(s, n, copy));
    }
    bool StartObject() {
        _open.push_back(Frame{true, _keys.size()});
        return _doc.StartObject();
    }
    bool StartArray() {
        _open.push_back(Frame{false, _keys.size()});
        return _doc.StartArray();
    }
    bool EndObject(rapidjson::SizeType n) {
        _keys.resize(_open.back().firstKey);
        return Close(_doc.EndObject(n));
    }
    bool EndArray(rapidjson::SizeType n) { return Close(_doc.EndArray(n)); }
    // In-place parsing leaves every key in the document's text, so views of them keep.
    bool Key(const char* s, rapidjson::SizeType n, bool copy) {
        std::string_view key(s, n);
        _open.back().key = key;
        for (size_t i = _open.back().firstKey; i < _keys.size(); ++i)
            if (_keys[i] == key)
                _errors.Add(_file, Here(), "duplicate key \"" + std::string(key) + "\"");
        CheckUtf8(key, "a key");
        _keys.push_back(key);
        return _doc.Key(s, n, copy);
    }

private:
    struct Frame {
        bool object;
        size_t firstKey;  // where this object's keys start in _keys
        std::string_view key = {};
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
    // An escaped low surrogate comes out as ED B0..BF; the parser checks only the bytes
    // written as they are.
    void CheckUtf8(std::string_view s, const char* what) {
        if (!_escapes) return;
        const char* end = s.data() + s.size();
        for (const char* p = s.data();
             (p = static_cast<const char*>(std::memchr(p, '\xED', end - p))); ++p)
            if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) {
                _errors.Add(_file, Here(), std::string("a lone UTF-16 surrogate in ") + what);
                return;
            }
    }
    // Pointer of the value or key being read.
    std::string Here() const {
        std::string out;
        for (const Frame& f : _open)
            out = f.object ? PointerTo(out, std::string(f.key)) : PointerTo(out, f.index);
        return out;
    }
    rapidjson::Document& _doc;
    const std::string& _file;
    ContentErrors& _errors;
    bool _escapes;
    std::string _failure;
    std::vector<Frame> _open;
    std::vector<std::string_view> _keys;  // of every open object, outermost first
};

// "line L, column C" of a parser's offset (which may point past the end).
std::string Where(const std::string& text, size_t offset) {
    auto at = text.begin() + std::min(offset, text.size());
    auto lineStart = std::find(std::make_reverse_iterator(at), text.rend(), '\n').base();
    return "line " + std::to_string(1 + std::count(text.begin(), at, '\n')) + ", column " +
           std::to_string(at - lineStart + 1);
}
}  // namespace

bool JsonDocument::Parse(const std::string& text, const std::string& file, ContentErrors& errors) {
    size_t before = errors.Count();
    // The parser's UTF-8 check takes the up to three bytes that a character's first byte
    // announces before it looks for the end: NULs after the text stop it there.
    _text.assign(text.size() + 4, '\0');
    std::memcpy(_text.data(), text.data(), text.size());
    StrictBuilder builder(_doc, text, file, errors);
    rapidjson::InsituStringStream in(_text.data());
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document&) {
        rapidjson::Reader reader;
        result = IsAscii(text) ? reader.Parse<kParseFlags>(in, builder)
                               : reader.Parse<kParseFlags | rapidjson::kParseValidateEncodingFlag>(
                                     in, builder);
        return !result.IsError();
    };
    _doc.Populate(generate);
    if (result.IsError()) {
        std::string why = builder.Failure().empty() ? rapidjson::GetParseError_En(result.Code())
                                                    : builder.Failure();
        errors.Add(file, "", "parse error at " + Where(text, result.Offset()) + ": " + why);
        return false;
    }
    // The parser takes a NUL byte for the end of the text.
    if (in.Tell() != text.size()) {
        errors.Add(file, "", "parse error at " + Where(text, in.Tell()) + ": a NUL character");
        return false;
    }
    return errors.Count() == before;
}

namespace {
// The pointer of `target` below `root`: depth first, with a stack of its own, as nesting
// may be deep.
std::string PointerOf(const JsonValue& root, const JsonValue* target) {
    struct Step {
        const JsonValue* value;
        rapidjson::SizeType next;  // the child to look at next
    };
    std::vector<Step> open{{&root, 0}};
    while (!open.empty() && open.back().value != target) {
        Step& top = open.back();
        const JsonValue& v = *top.value;
        size_t count = v.IsObject() ? v.MemberCount() : v.IsArray() ? v.Size() : 0;
        if (top.next == count) {
            open.pop_back();
            continue;
        }
        rapidjson::SizeType i = top.next++;
        open.push_back(Step{v.IsObject() ? &v.MemberBegin()[i].value : &v[i], 0});
    }
    std::string out;
    for (size_t depth = 0; depth + 1 < open.size(); ++depth) {
        const JsonValue& v = *open[depth].value;
        rapidjson::SizeType i = open[depth].next - 1;
        out = v.IsObject() ? PointerTo(out, std::string(MemberKey(v.MemberBegin()[i])))
                           : PointerTo(out, i);
    }
    return out;
}
}  // namespace

std::string JsonPath::PointerBelow(const JsonPath* ancestor) const {
    if (this == ancestor) return "";
    if (!_parent) return _place.root ? PointerOf(*_place.root, _place.value) : "";
    std::string out = _parent->PointerBelow(ancestor);
    return _isIndex ? PointerTo(out, _index) : PointerTo(out, std::string(_key));
}

const JsonValue* Member(const JsonValue& o, std::string_view key) {
    auto it = o.FindMember(JsonValue(rapidjson::StringRef(key.data(), key.size())));
    return it == o.MemberEnd() ? nullptr : &it->value;
}

std::string Describe(const JsonValue& v) {
    if (v.IsUint64()) return std::to_string(v.GetUint64());
    if (v.IsInt64()) return std::to_string(v.GetInt64());
    if (v.IsDouble()) return nlohmann::json(v.GetDouble()).dump();
    if (v.IsString()) return "string";
    if (v.IsBool()) return "boolean";
    if (v.IsObject()) return "object";
    if (v.IsArray()) return "array";
    return "null";
}

std::string ValueText(const JsonValue& v) {
    if (v.IsString()) return nlohmann::json(std::string(StringOf(v))).dump();
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    return Describe(v);
}
