#include "engine/platform/Links.h"

#include <SDL.h>

#include "engine/platform/Trace.h"

namespace {
bool g_windowed = false;
bool g_quit = false;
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
void SetWindowed(bool windowed) {
    g_windowed = windowed;
}
void Reset() {
    g_windowed = g_quit = false;
}
}  // namespace Application
