// Feeds arbitrary bytes to the rig loader: it must reject them with an error, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

// The engine library is built without coverage instrumentation, so the loader is compiled
// into this target again, under another name, to let the fuzzer see its branches.
#define RigLoader FuzzedRigLoader
#include "engine/rig/RigLoader.cpp"
#undef RigLoader

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto rig = FuzzedRigLoader::Parse(text, "rigs/Fuzz.json", error);
    if (!rig && error.rfind("rigs/Fuzz.json: /", 0) != 0) __builtin_trap();
    return 0;
}
