#pragma once
#include <cstdio>
#include <string>

#include "engine/math/Vec.h"

// JSON-lines trace of what the game did: `f`, `t`, `ev`, then the event's fields in the
// order they are added. Positions print with three decimals, time with four.
class TraceLine {
public:
    explicit TraceLine(const char* ev);
    TraceLine& Str(const char* key, const std::string& value);
    TraceLine& Num(const char* key, double value, int decimals = 3);
    TraceLine& Int(const char* key, long long value);
    TraceLine& Bool(const char* key, bool value);
    TraceLine& Pos(const char* key, Vec2 p);
    TraceLine& Pos(const char* key, Vec3 p);
    TraceLine& Raw(const char* key, const std::string& json);
    ~TraceLine();  // writes the line

private:
    std::string _line;
    bool _on;
};

namespace Trace {
// Opens the trace: a path, or "-" for standard output. Empty closes it.
bool Open(const std::string& path);
void Close();
bool Enabled();
void SetClock(unsigned long long frame, double time);
void Write(const std::string& line);
std::string Quote(const std::string& s);
}  // namespace Trace

// The game's one log line: standard error and the trace.
void Log(const std::string& text);
