#pragma once
#include <functional>
#include <string>

// What the game asks of the application around it: open a web link, quit.
namespace Application {
// Opens the link in the device's browser (through SDL, never a shell); headless runs
// only trace it.
void OpenURL(const std::string& url);
// Asks the app loop to stop after this frame.
void Quit();
bool QuitRequested();
// Set by the app once a window is open (links open only then); Reset for tests.
void SetWindowed(bool windowed);
void Reset();
}  // namespace Application
