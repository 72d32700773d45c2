#pragma once
#include <array>
#include <string>

#include "engine/math/Vec.h"

enum class Key : int {
    Space,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,  // the level makers' overlay, where the build offers it
    F5,  // the level makers' reload, where the build offers it
    Count
};

// Parses "space", "left", ..., "0" to "9", "f1", "f5"; false for anything else.
bool KeyFromName(const std::string& name, Key& out);
// The script name of a key (the inverse of KeyFromName).
std::string KeyName(Key k);

// The state the game reads this frame. Pointer positions are in screen pixels of the
// logical resolution, origin top left. One stream feeds it: mouse or touch, never both.
class Input {
public:
    bool PointerHeld() const { return _held; }
    bool PointerDown() const { return _down; }
    bool PointerUp() const { return _up; }
    Vec2 PointerPosition() const { return _position; }
    bool KeyHeld(Key k) const { return _keys[static_cast<int>(k)].held; }
    bool KeyDown(Key k) const { return _keys[static_cast<int>(k)].down; }
    bool KeyUp(Key k) const { return _keys[static_cast<int>(k)].up; }
    float ScreenWidth() const { return _screen.x; }
    float ScreenHeight() const { return _screen.y; }

    // Feeding, once per frame: BeginFrame clears the edges, then events arrive.
    void BeginFrame();
    void SetScreenSize(Vec2 size) { _screen = size; }
    void PointerPress(Vec2 pos);
    void PointerMove(Vec2 pos) { _position = pos; }
    void PointerRelease();
    void KeyPress(Key k);
    void KeyRelease(Key k);

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    bool _held = false, _down = false, _up = false;
    Vec2 _position;
    Vec2 _screen{1280, 720};
    std::array<KeyState, static_cast<int>(Key::Count)> _keys{};
};
