#include "engine/platform/InputRecorder.h"

#include <cmath>

namespace {
std::string Px(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "px %.0f %.0f", std::round(p.x), std::round(p.y));
    return buf;
}
}  // namespace

InputRecorder::~InputRecorder() {
    if (_out) std::fclose(_out);
}

bool InputRecorder::Open(const std::string& path) {
    if (_out) std::fclose(_out);
    _out = std::fopen(path.c_str(), "w");
    if (_out) std::fputs("# recorded by fruitbear --record\n", _out);
    return _out != nullptr;
}

void InputRecorder::Write(double time, const std::string& rest) {
    if (!_out) return;
    // Rounded down, so that replaying applies the line in the same frame (a line applies
    // in the first frame at or past its time); the slack absorbs sums like 0.99999999.
    double shown = std::floor(time * 10000 + 1e-6) / 10000;
    std::fprintf(_out, "%.4f %s\n", shown, rest.c_str());
    std::fflush(_out);
}

void InputRecorder::PointerDown(double time, Vec2 pos) {
    _held = true;
    Write(time, "down " + Px(pos));
}

void InputRecorder::PointerMove(double time, Vec2 pos) {
    if (_held) Write(time, "move " + Px(pos));
}

void InputRecorder::PointerUp(double time) {
    _held = false;
    Write(time, "up");
}

void InputRecorder::KeyDown(double time, Key k) {
    Write(time, "keydown " + KeyName(k));
}
void InputRecorder::KeyUp(double time, Key k) {
    Write(time, "keyup " + KeyName(k));
}
