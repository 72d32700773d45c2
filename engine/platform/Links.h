#pragma once
#include <functional>
#include <string>

#include "engine/foundation/CallbackList.h"

// What the game asks of the application around it (open a web link, quit), and what it
// tells the game (the player went away and came back).
namespace Application {
// Opens the link in the device's browser (through SDL, never a shell); headless runs
// only trace it.
void OpenURL(const std::string& url);
// Asks the app loop to stop after this frame.
void Quit();
bool QuitRequested();
// Whether quitting means anything: a web page cannot close its browser tab, so the web
// build cannot quit (the tab is the way out). Set for tests; Reset restores the build's.
bool CanQuit();
void SetCanQuit(bool canQuit);
// Set by the app once a window is open (links open only then); Reset for tests.
void SetWindowed(bool windowed);
// The app loop reports the player leaving (window minimised or out of focus, page hidden)
// and coming back; on the way back `onReturn` is called, before the next game frame.
void SetAway(bool away);
bool Away();
inline CallbackList<> onReturn;
void Reset();
}  // namespace Application
