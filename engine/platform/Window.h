#pragma once
#include <string>

#include "engine/math/Vec.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
class Input;
class InputRecorder;

// The desktop window: 1280x720 logical pixels, letterboxed into whatever size it has,
// with an SDL renderer the drawing layer uses.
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
    // Feeds this frame's events into `input` (and the recorder, if any, at game time
    // `now`); false when the window was closed.
    bool PollEvents(Input& input, InputRecorder* recorder, double now);
    void Present();

private:
    void Handle(const SDL_Event& e, Input& input, InputRecorder* recorder, double now);
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    bool _closed = false;
};
