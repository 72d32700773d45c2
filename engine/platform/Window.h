#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Vec.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_Keysym;
class Input;
class InputRecorder;

// The desktop window: 1280x720 logical pixels, letterboxed into whatever size it has,
// with an SDL renderer the drawing layer uses. On the desktop it opens at the size and in
// the full-screen state it was left in.
class Window {
public:
    static constexpr int kLogicalWidth = 1280;
    static constexpr int kLogicalHeight = 720;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();
    // Opens the window; false with a reason.
    bool Open(std::string& error);
    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Window* Sdl() const { return _window; }
    // Feeds this frame's events into `input` (and the recorder, if any, at game time
    // `now`); false when the window was closed.
    bool PollEvents(Input& input, InputRecorder* recorder, double now);
    void Present();
    // Minimised, hidden (a browser tab in the background, a locked phone) or out of focus:
    // the player is away and nothing should run or be drawn.
    bool Away() const { return _minimised || _hidden || _unfocused; }
    // True once after the window went away, even if it is back by now.
    bool TakeWentAway() { return std::exchange(_wentAway, false); }
    // Sleeps until an event arrives or `ms` pass.
    void WaitForEvents(int ms);
    // F11 and Alt+Enter switch it; the state, and the window's size, are kept in the
    // settings for the next start.
    void ToggleFullScreen();
    // True once after SDL reported the sound output gone (headphones unplugged).
    bool TakeAudioDeviceLost() { return std::exchange(_audioLost, false); }
    bool FullScreen() const;

private:
    void Handle(const SDL_Event& e, Input& input, InputRecorder* recorder, double now);
    void HandleWindowEvent(uint8_t event);
    static bool IsFullScreenKey(const SDL_Keysym& key);
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    bool _closed = false;
    // A window starts as shown and focused: a desktop without a window manager may never
    // announce the focus at all.
    bool _minimised = false;
    bool _hidden = false;
    bool _unfocused = false;
    bool _audioLost = false;
    bool _wentAway = false;
};
