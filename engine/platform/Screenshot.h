#pragma once
#include <functional>
#include <string>

// Writes the last drawn frame to a file; set by the renderer, empty until then.
std::function<bool(const std::string& file)>& ScreenshotHook();
