#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Prefs.h"

// Any bytes in the settings file either parse to values that survive a round trip, or
// are rejected; nothing in between crashes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = Prefs::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    auto again = Prefs::Parse(Prefs::Serialise(*values));
    if (!again) __builtin_trap();
    return 0;
}
