/*
 * Keeps the hook in a function-local static, built on first use.
 */
#include "engine/platform/Screenshot.h"

std::function<bool(const std::string& file)>& ScreenshotHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}
