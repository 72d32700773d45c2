/*
 * Builds each trace event in memory and writes it as one line when its TraceLine is destroyed,
 * normally at the end of the statement that made it. The output file and the frame clock are
 * shared by the whole process; SetClock must run before a frame's events for them to carry that
 * frame's number and time. With no trace open, the field methods return without formatting
 * anything.
 */
#include "engine/platform/Trace.h"

#include <cinttypes>
#include <cmath>
#include <initializer_list>

namespace {
FILE* g_out = nullptr;
bool g_ownsFile = false;
unsigned long long g_frame = 0;
double g_time = 0;

std::string Fixed(double v, int decimals) {
    // With three decimals the limit is 0.0005: -0.0004 would round to a signed zero, so it becomes
    // plain 0.
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.000"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Coords(std::initializer_list<float> values) {
    std::string out(1, '[');
    for (float v : values) {
        // A size above 1 means a number already follows the bracket, so the first value gets no
        // comma.
        if (out.size() > 1) out += ',';
        out += Fixed(v, 3);
    }
    out += ']';
    return out;
}
}  // namespace

namespace Trace {
bool Open(const std::string& path) {
    // Closing first releases an earlier file, and makes an empty path simply turn tracing off.
    Close();
    if (path.empty()) return true;
    if (path == "-") {
        g_out = stdout;
        g_ownsFile = false;
        return true;
    }
    g_out = std::fopen(path.c_str(), "w");
    g_ownsFile = g_out != nullptr;
    return g_out != nullptr;
}
void Close() {
    // Standard output is flushed but left open, since the process may still print to it.
    if (g_out && g_ownsFile)
        std::fclose(g_out);
    else if (g_out)
        std::fflush(g_out);
    g_out = nullptr;
    g_ownsFile = false;
}
bool Enabled() {
    return g_out != nullptr;
}
void SetClock(unsigned long long frame, double time) {
    g_frame = frame;
    g_time = time;
}
void Write(const std::string& line) {
    if (!g_out) return;
    std::fputs(line.c_str(), g_out);
    std::fputc('\n', g_out);
}
std::string Quote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative, which would send them into the
    // control character branch; they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}
}  // namespace Trace

TraceLine::TraceLine(const char* ev) : _on(Trace::Enabled()) {
    if (!_on) return;
    // The event name goes in unescaped, as do the keys in Raw, so neither may contain quotes or
    // backslashes.
    _line = "{\"f\":" + std::to_string(g_frame) + ",\"t\":" + Fixed(g_time, 4) + ",\"ev\":\"" + ev +
            "\"";
}
// The value is pasted in as it is and must already be valid JSON; the typed methods convert theirs
// first.
TraceLine& TraceLine::Raw(const char* key, const std::string& json) {
    if (_on) _line += std::string(",\"") + key + "\":" + json;
    return *this;
}
TraceLine& TraceLine::Str(const char* key, const std::string& value) {
    return _on ? Raw(key, Trace::Quote(value)) : *this;
}
TraceLine& TraceLine::Num(const char* key, double value, int decimals) {
    return _on ? Raw(key, Fixed(value, decimals)) : *this;
}
TraceLine& TraceLine::Int(const char* key, long long value) {
    return _on ? Raw(key, std::to_string(value)) : *this;
}
TraceLine& TraceLine::Bool(const char* key, bool value) {
    return _on ? Raw(key, value ? "true" : "false") : *this;
}
TraceLine& TraceLine::Pos(const char* key, Vec2 p) {
    return _on ? Raw(key, Coords({p.x, p.y})) : *this;
}
TraceLine& TraceLine::Pos(const char* key, Vec3 p) {
    return _on ? Raw(key, Coords({p.x, p.y, p.z})) : *this;
}
TraceLine::~TraceLine() {
    if (_on) Trace::Write(_line + "}");
}

void Log(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // The temporary is destroyed at the semicolon, so the trace line is written before Log
    // returns.
    TraceLine("log").Str("text", text);
}
