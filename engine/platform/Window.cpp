/*
 * Owns the SDL window and renderer and turns SDL's event queue into calls on Input. Each frame
 * PollEvents drains the queue through Handle, which feeds Input first and then the recorder, and
 * keeps window and audio changes as flags for the app loop to read. Open must succeed before
 * Present or ToggleFullScreen is used. On the desktop, size and full-screen state pass through
 * Prefs: Open reads them, the destructor saves the size, and ToggleFullScreen saves the state at
 * once.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"

namespace {
bool KeyFromSdl(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_F1:
            out = Key::F1;
            return true;
        case SDLK_F5:
            out = Key::F5;
            return true;
        default:
            if (code >= SDLK_0 && code <= SDLK_9) {
                // SDL's digit codes are consecutive, so SDLK_3 gives Num0 + 3. This needs the
                // digit keys in Key to stay consecutive and in order too.
                out = static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
                return true;
            }
            return false;
    }
}
}  // namespace

namespace {
// The desktop window's size and full-screen state, kept in the settings. A browser's
// canvas follows its page instead.
constexpr const char* kWidthKey = "window width";
constexpr const char* kHeightKey = "window height";
constexpr const char* kFullScreenKey = "full screen";
constexpr int kSmallest = 320;
#ifdef __EMSCRIPTEN__
constexpr bool kKeepsPlace = false;
#else
constexpr bool kKeepsPlace = true;
#endif
}  // namespace

Window::~Window() {
    // The size is skipped in full screen, where it is the display's and would replace the windowed
    // size kept earlier. It has to be read before the window is destroyed below.
    if (_window && kKeepsPlace && !FullScreen()) {
        Prefs& prefs = Prefs::Get();
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        // Compared with the same defaults Open uses, so a window that was never resized causes no
        // write.
        if (w != prefs.GetInt(kWidthKey, kLogicalWidth) ||
            h != prefs.GetInt(kHeightKey, kLogicalHeight)) {
            prefs.SetInt(kWidthKey, w);
            prefs.SetInt(kHeightKey, h);
            prefs.Save();
        }
    }
    // The renderer goes before the window it draws to, and the video system last. Each is checked
    // because Open may have failed halfway.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(std::string& error) {
    // One input stream: mouse events. A real mouse sends them, and touches on phones and in
    // browsers send them too for the first finger (which == SDL_TOUCH_MOUSEID), so the
    // primary pointer is covered either way. Finger events are never read, and the mouse
    // is told not to make finger events, so no press can arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The comma stores SDL's message in error and then returns false.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return error = SDL_GetError(), false;
    _videoStarted = true;
    // Resizable and high-DPI: in a browser the window then follows the canvas (screen size,
    // rotation) at device pixels; the logical size below keeps the picture the same.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int w = kLogicalWidth, h = kLogicalHeight;
    if (kKeepsPlace) {
        Prefs& prefs = Prefs::Get();
        w = std::max(prefs.GetInt(kWidthKey, w), kSmallest);
        // The smallest height is 320 * 720 / 1280 = 180, which has the same proportions as the
        // logical picture. Stored values below the limits, such as 0 or a negative number, are
        // raised to them.
        h = std::max(prefs.GetInt(kHeightKey, h), kSmallest * kLogicalHeight / kLogicalWidth);
        if (prefs.GetInt(kFullScreenKey, 0)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window =
        SDL_CreateWindow("Fruit Bear", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) return error = SDL_GetError(), false;
    // SDL_RENDER_DRIVER=software is honoured by SDL itself when it picks the driver.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // The first try lets SDL pick a driver that can wait for the display's refresh; the software
    // renderer is the fallback and does not ask for that.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) return error = SDL_GetError(), false;
    // Letterboxing, and pointer positions arrive already in logical pixels.
    SDL_RenderSetLogicalSize(_renderer, kLogicalWidth, kLogicalHeight);
    return true;
}

bool Window::PollEvents(Input& input, InputRecorder* recorder, double now) {
    // Input works in logical pixels whatever the real window size, matching the positions SDL
    // delivers.
    input.SetScreenSize(Vec2(kLogicalWidth, kLogicalHeight));
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, recorder, now);
    // The queue is emptied even after a quit event, and _closed is never reset, so later calls
    // return false as well.
    return !_closed;
}

void Window::Handle(const SDL_Event& e, Input& input, InputRecorder* recorder, double now) {
    Key key;
    switch (e.type) {
        case SDL_QUIT:
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window.event);
            break;
        case SDL_AUDIODEVICEREMOVED:
            // Capture devices are microphones; losing one does not affect the sound output.
            if (!e.adevice.iscapture) _audioLost = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            input.PointerPress(Vec2(e.button.x, e.button.y));
            // The position is read back from input, so the recording holds what the game was
            // given.
            if (recorder) recorder->PointerDown(now, input.PointerPosition());
            break;
        case SDL_MOUSEMOTION:
            input.PointerMove(Vec2(e.motion.x, e.motion.y));
            if (recorder) recorder->PointerMove(now, input.PointerPosition());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // The release event has its own position, which may differ from the last motion, so
            // the pointer is moved there before it is let go.
            input.PointerMove(Vec2(e.button.x, e.button.y));
            input.PointerRelease();
            if (recorder) recorder->PointerUp(now);
            break;
        case SDL_KEYDOWN:
            // Repeats are ignored, or holding F11 would keep switching back and forth. KeyFromSdl
            // knows neither F11 nor Return, so the shortcut does not also reach the game as a key
            // press.
            if (!e.key.repeat && IsFullScreenKey(e.key.keysym)) ToggleFullScreen();
            if (e.key.repeat || !KeyFromSdl(e.key.keysym.sym, key)) break;
            input.KeyPress(key);
            if (recorder) recorder->KeyDown(now, key);
            break;
        case SDL_KEYUP:
            if (!KeyFromSdl(e.key.keysym.sym, key)) break;
            input.KeyRelease(key);
            if (recorder) recorder->KeyUp(now, key);
            break;
        default:
            break;
    }
}

// The three states are tracked apart because their events come independently. A window that is
// minimised and loses focus, then is restored, still counts as away until the focus returns.
// _wentAway is only ever set here, so leaving and coming back within one poll is still noticed.
void Window::HandleWindowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimised = _wentAway = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to maximised, so either event ends the
        // minimised state.
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            _hidden = _wentAway = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            _hidden = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _unfocused = _wentAway = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _unfocused = false;
            break;
        default:
            break;
    }
}

bool Window::IsFullScreenKey(const SDL_Keysym& key) {
    // KMOD_ALT covers the left and the right Alt key.
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

bool Window::FullScreen() const {
    // The desktop full-screen flag contains this bit, so the test holds for both kinds of full
    // screen.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::ToggleFullScreen() {
    // Taken from SDL's current state, not from the stored setting, which may differ.
    bool full = !FullScreen();
    if (SDL_SetWindowFullscreen(_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log(std::string("cannot switch full screen: ") + SDL_GetError());
        // Returning here keeps a failed switch out of the settings.
        return;
    }
    if (!kKeepsPlace) return;
    Prefs::Get().SetInt(kFullScreenKey, full ? 1 : 0);
    Prefs::Get().Save();
}

void Window::WaitForEvents(int ms) {
    // With a null event SDL leaves what arrived in the queue, so the next PollEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void Window::Present() {
    // With the refresh-synchronised renderer this can block until the display's next refresh,
    // which paces the loop.
    SDL_RenderPresent(_renderer);
}
