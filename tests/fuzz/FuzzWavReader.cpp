// Feeds arbitrary bytes to the WAV reader: it reads a clip whose samples lie inside its
// bytes and in range, or refuses with an error that names the file; nothing crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/SoundClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = SoundClip::FromWav("fuzz", std::string(reinterpret_cast<const char*>(data), size),
                                   "sounds/fuzz.wav", error);
    if (!clip) {
        if (error.rfind("sounds/fuzz.wav: ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(clip->Length()) || clip->Length() < 0) __builtin_trap();
    for (float s : clip->Samples())
        if (!(s >= -1 && s <= 1)) __builtin_trap();
    return 0;
}
