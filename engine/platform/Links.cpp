/*
 * Passes requests and reports between the game and its app loop through process-wide flags. Quit
 * and OpenURL carry what the game asks for, and SetAway carries what the loop sees. A repeated
 * Quit or an unchanged away state returns early and leaves no trace line.
 */
#include "engine/platform/Links.h"

#include <SDL.h>

#include "engine/platform/Trace.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kCanQuit = false;
#else
constexpr bool kCanQuit = true;
#endif
bool g_windowed = false;
bool g_quit = false;
bool g_away = false;
bool g_canQuit = kCanQuit;
}  // namespace

namespace Application {
void OpenURL(const std::string& url) {
    TraceLine("open_url").Str("url", url);
    if (g_windowed && SDL_OpenURL(url.c_str()) != 0)
        Log("cannot open " + url + ": " + SDL_GetError());
}

void Quit() {
    if (g_quit) return;
    g_quit = true;
    TraceLine("quit");
}

bool QuitRequested() {
    return g_quit;
}
bool CanQuit() {
    return g_canQuit;
}
void SetCanQuit(bool canQuit) {
    g_canQuit = canQuit;
}
void SetWindowed(bool windowed) {
    g_windowed = windowed;
}
void SetAway(bool away) {
    if (away == g_away) return;
    // Stored before onReturn runs, so a callback that asks Away() already gets false.
    g_away = away;
    TraceLine("away").Bool("value", away);
    if (!away && !onReturn.Empty()) onReturn.Invoke();
}
bool Away() {
    return g_away;
}
void Reset() {
    g_windowed = g_quit = g_away = false;
    g_canQuit = kCanQuit;
    onReturn.Clear();
}
}  // namespace Application
