#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    double time = 0;
    std::string file;
};

// Shorter frames are refused: the game would spend its time on frames no one sees.
constexpr double kMinFrameTime = 1e-4;

// The command line of the executable.
struct Options {
    std::string scene;  // empty: DefaultSceneName()
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<long long> frames;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::string input;
    std::string record;
    std::string trace;
    std::string audio;  // headless: the mixed sound as a WAV file
    std::string prefs;
    std::vector<std::string> watch;
    std::vector<ScreenshotRequest> screenshots;
    std::string bench;
    std::vector<std::string> normalize;  // content files to rewrite in the canonical layout
    bool checkContent = false;
    // F1 and F5 for level makers: on in a desktop window, elsewhere only when asked for.
    bool devTools = false;
    bool help = false;
};

// False with a message naming the option for unknown options and bad values.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* OptionsHelp();
// The first scene named in content/first_scene.txt, or "Logo".
std::string DefaultSceneName();
