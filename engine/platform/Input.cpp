/*
 * Translates keys to and from script names and turns press and release events into per-frame
 * state. A held flag lasts from press to release, while down and up last until the next
 * BeginFrame, which must therefore run before the frame's events arrive.
 */
#include "engine/platform/Input.h"

namespace {
const struct {
    const char* name;
    Key key;
} kNamedKeys[] = {{"space", Key::Space}, {"left", Key::Left}, {"right", Key::Right},
                  {"up", Key::Up},       {"down", Key::Down}, {"escape", Key::Escape},
                  {"f1", Key::F1},       {"f5", Key::F5}};
}  // namespace

std::string KeyName(Key k) {
    for (auto& e : kNamedKeys)
        if (e.key == k) return e.name;
    // Needs Num0 to Num9 in sequence: Num7 gives '0' + 7, or "7". Any other key needs a row in
    // kNamedKeys.
    return std::string(
        1, static_cast<char>('0' + (static_cast<int>(k) - static_cast<int>(Key::Num0))));
}

bool KeyFromName(const std::string& name, Key& out) {
    for (auto& e : kNamedKeys) {
        if (name == e.name) {
            out = e.key;
            return true;
        }
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
        return true;
    }
    return false;
}

void Input::BeginFrame() {
    _down = _up = false;
    for (auto& k : _keys) k.down = k.up = false;
}

void Input::PointerPress(Vec2 pos) {
    _position = pos;
    if (!_held) _down = true;
    _held = true;
}

void Input::PointerRelease() {
    if (_held) _up = true;
    _held = false;
}

void Input::KeyPress(Key k) {
    auto& s = _keys[static_cast<int>(k)];
    // Repeated presses of a held key make no new down edge.
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::KeyRelease(Key k) {
    auto& s = _keys[static_cast<int>(k)];
    if (s.held) s.up = true;
    s.held = false;
}
