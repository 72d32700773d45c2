#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "app/ContentCheck.h"
#include "app/ContentNormalizer.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/bench/Bench.h"
#include "engine/content/ContentFiles.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserMain.h"
#endif

namespace {
int RunBench(const std::string& name) {
    if (name == "list") {
        for (auto& s : BenchScenarios())
            std::printf("%s  %s\n", s.name.c_str(), s.description.c_str());
        return 0;
    }
    for (auto& s : BenchScenarios())
        if (s.name == name) return s.run();
    std::fprintf(stderr, "no benchmark named %s (--bench list shows them)\n", name.c_str());
    return 2;
}

// The desktop loop: the game itself never waits on the clock. Headless runs step as fast
// as they can; a window's display frames wait for the display (vsync) and, when no step
// is due yet or the window is away, sleep instead of spinning.
int RunLoop(GameLoop& loop) {
    if (!loop.Windowed()) {
        while (loop.RunOneFrame()) {
        }
        return loop.ExitCode();
    }
    constexpr int kAwayWaitMs = 100;
    while (loop.RunDisplayFrame()) {
        if (loop.Away())
            loop.WaitForEvents(kAwayWaitMs);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(loop.UntilNextStep()));
    }
    return loop.ExitCode();
}
// Every error of the content folder on standard error; 1 when there is any.
int CheckContentFolder() {
    ContentErrors errors;
    CheckContent(errors);
    if (errors.Empty()) return 0;
    std::fprintf(stderr, "%s\n%zu content error%s\n", errors.Text().c_str(), errors.Count(),
                 errors.Count() == 1 ? "" : "s");
    return 1;
}

// Rewrites each file in place; a file that does not load is left as it is.
int Normalize(const std::vector<std::string>& files) {
    int code = 0;
    for (const std::string& file : files) {
        ContentErrors errors;
        auto text = ContentFiles::Read(file);
        std::optional<std::string> canonical;
        if (!text)
            errors.Add(file, "", "cannot read the file");
        else
            canonical = NormalizeContentText(*text, file, errors);
        if (!canonical) {
            std::fprintf(stderr, "%s\n", errors.Text().c_str());
            code = 1;
            continue;
        }
        if (*canonical != *text && !(std::ofstream(file, std::ios::binary) << *canonical)) {
            std::fprintf(stderr, "%s: cannot write the file\n", file.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "fruitbear: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(OptionsHelp(), stdout);
        return 0;
    }
    if (options.headless || !options.bench.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!options.bench.empty()) return RunBench(options.bench);
    if (!options.normalize.empty()) return Normalize(options.normalize);
    if (options.checkContent) return CheckContentFolder();
#ifdef __EMSCRIPTEN__
    RunInBrowser(options);
    return 0;
#endif
    int code = 0;
    {
        GameLoop loop;
        code = loop.Start(options);
        if (code == 0) code = RunLoop(loop);
    }
    SDL_Quit();
    return code;
}
