#pragma once
#include "app/Options.h"

// The browser's entry: mounts the settings folder on the browser's storage, waits for it
// to be read back, then lets the browser call one game frame per display frame. Does not
// return to its caller: the page goes on running the frames.
void RunInBrowser(const Options& options);
