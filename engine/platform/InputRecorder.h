#pragma once
#include <cstdio>
#include <string>

#include "engine/math/Vec.h"
#include "engine/platform/Input.h"

// Writes what a person does in a window as an input script with pixel targets, so that
// the session can be replayed headless. Each line is flushed at once: a crash keeps it.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();
    bool Open(const std::string& path);
    bool IsOpen() const { return _out != nullptr; }

    // `time` is the game time of the frame the event is fed into.
    void PointerDown(double time, Vec2 pos);
    void PointerMove(double time, Vec2 pos);  // recorded only while the pointer is held
    void PointerUp(double time);
    void KeyDown(double time, Key k);
    void KeyUp(double time, Key k);

private:
    void Write(double time, const std::string& rest);
    FILE* _out = nullptr;
    bool _held = false;
};
