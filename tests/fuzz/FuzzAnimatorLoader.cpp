#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animator/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto c = AnimatorController::Parse(text, "fuzz.json", error);
    // A controller that loads must be self-consistent: every index it holds is in range.
    if (c) {
        for (auto& s : c->states)
            if (s.clip < 0 || s.clip >= static_cast<int>(c->clips.size())) __builtin_trap();
        if (c->defaultState < 0 || c->defaultState >= static_cast<int>(c->states.size()))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
