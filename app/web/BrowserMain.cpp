#include "app/web/BrowserMain.h"

#include <emscripten.h>
#include <emscripten/console.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameLoop.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"

namespace {
// Frame times are printed (with the trace on) over blocks of this many frames.
constexpr int kTimingBlock = 120;

struct BrowserRun {
    Options options;
    GameLoop loop;
    int storageReady = 0;  // set from JavaScript once the settings folder is read back
    bool started = false;
    int blockFrames = 0;
    double blockSum = 0;
    double blockMax = 0;
    unsigned long long frames = 0;
    double due = 0;  // wall time (ms) at which the next game frame is due
};

// The folder lives in memory; IDBFS mirrors it in the browser's IndexedDB. The first
// sync reads the stored files into memory, and the game starts only after it.
void MountSettings(const std::string& folder, int* ready) {
    // clang-format off
    EM_ASM({
        var folder = UTF8ToString($0);
        try { FS.mkdirTree(folder); } catch (e) {}
        try { FS.mount(IDBFS, {}, folder); } catch (e) { console.error('settings: cannot mount ' + folder + ': ' + e); }
        FS.syncfs(true, function (err) {
            if (err) console.error('settings: cannot read the stored settings: ' + err);
            HEAP32[$1 >> 2] = 1;
        });
    }, folder.c_str(), ready);
    // clang-format on
}

void PrintTimes(BrowserRun& run) {
    emscripten_console_logf("web: frames %llu-%llu in %s: mean %.3f ms, max %.3f ms",
                            run.frames - run.blockFrames + 1, run.frames,
                            run.loop.CurrentSceneName().c_str(), run.blockSum / run.blockFrames,
                            run.blockMax);
    run.blockFrames = 0;
    run.blockSum = run.blockMax = 0;
}

void Stop(BrowserRun& run) {
    emscripten_cancel_main_loop();
    std::fflush(stdout);
    emscripten_console_logf("web: stopped with exit code %d", run.loop.ExitCode());
}

// The browser calls at the display's rate, which may be 90 or 120 Hz; the game's frames
// are paced to its frame time, as the desktop loop paces them, without catching up.
bool FrameDue(BrowserRun& run) {
    constexpr double kEarlyMs = 3;
    double now = emscripten_get_now();
    if (now + kEarlyMs < run.due) return false;
    run.due = std::max(run.due + run.loop.FrameTime() * 1000, now);
    return true;
}

void Frame(void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    if (!run.storageReady || !FrameDue(run)) return;
    if (!run.started) {
        run.started = true;
        if (run.loop.Start(run.options) != 0) return Stop(run);
    }
    double begin = emscripten_get_now();
    bool more = run.loop.RunOneFrame();
    double ms = emscripten_get_now() - begin;
    if (!more) return Stop(run);
    if (++run.frames == 1)
        emscripten_console_logf("web: first frame at %.0f ms", emscripten_get_now());
    if (!Trace::Enabled()) return;
    ++run.blockFrames;
    run.blockSum += ms;
    if (ms > run.blockMax) run.blockMax = ms;
    if (run.blockFrames == kTimingBlock) PrintTimes(run);
}
}  // namespace

void RunInBrowser(const Options& options) {
    // Lives as long as the page: the browser calls the frames after main() is left.
    static BrowserRun run;
    run.options = options;
    if (run.options.prefs.empty()) run.options.prefs = Prefs::DefaultFolder();
    emscripten_console_logf("web: settings in %s", run.options.prefs.c_str());
    MountSettings(run.options.prefs, &run.storageReady);
    emscripten_set_main_loop_arg(Frame, &run, 0, 1);
}
