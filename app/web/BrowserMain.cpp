#include "app/web/BrowserMain.h"

#include <emscripten.h>
#include <emscripten/console.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameLoop.h"
#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/UIButton.h"
#include "engine/math/Vec.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Engine.h"

namespace {
// Frame times are printed (with the trace on) over blocks of this many display frames.
constexpr int kTimingBlock = 120;
// The page's background behind the loading bar (web/shell.html).
constexpr Color kLoadingColour{140 / 255.f, 199 / 255.f, 235 / 255.f, 1};

struct BrowserRun {
    Options options;
    GameLoop loop;
    int storageReady = 0;               // set from JavaScript once the settings folder is read back
    int setUp = 0;                      // the steps of setting up done
    int blockFrames = 0;                // display frames that ran game steps
    unsigned long long blockFirst = 0;  // the block's first game frame
    double blockSum = 0;
    double blockMax = 0;
    long long blockCalls = 0;  // the renderer's draw calls and vertices over the block
    long long blockVertices = 0;
    bool drawn = false;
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

// Game frames A-B, with the time per display frame (a display frame may run several but
// draws once) and what a drawing cost the renderer, as the drawing benchmark counts it.
void PrintTimes(BrowserRun& run) {
    double n = run.blockFrames;
    emscripten_console_logf(
        "web: frames %llu-%llu in %s: mean %.3f ms, max %.3f ms over %d display frames, "
        "%.1f draw calls and %.0f vertices a frame",
        run.blockFirst, run.loop.FrameCount(), run.loop.CurrentSceneName().c_str(),
        run.blockSum / n, run.blockMax, run.blockFrames, static_cast<double>(run.blockCalls) / n,
        static_cast<double>(run.blockVertices) / n);
    run.blockFrames = 0;
    run.blockSum = run.blockMax = 0;
    run.blockCalls = run.blockVertices = 0;
}

// Held upright, the page's "turn your phone" picture covers the game (web/shell.html).
bool Covered() {
    return EM_ASM_INT(return Module.gameCovered && Module.gameCovered() ? 1 : 0;) != 0;
}

void CountTime(BrowserRun& run, unsigned long long framesBefore, double ms) {
    if (run.loop.FrameCount() == framesBefore) return;  // away, or no step due yet
    if (run.blockFrames == 0) run.blockFirst = framesBefore + 1;
    ++run.blockFrames;
    run.blockSum += ms;
    if (ms > run.blockMax) run.blockMax = ms;
    const DrawStats* drawn = run.loop.Drawing() ? run.loop.LastDrawStats() : nullptr;
    if (drawn) {
        run.blockCalls += drawn->calls;
        run.blockVertices += drawn->vertices;
    }
    if (run.blockFrames == kTimingBlock) PrintTimes(run);
}

void Stop(BrowserRun& run) {
    emscripten_cancel_main_loop();
    std::fflush(stdout);
    emscripten_console_logf("web: stopped with exit code %d", run.loop.ExitCode());
}

// Setting up takes display frames of its own, so that a phone's browser stays responsive
// between them: the window and its drawing context; the sound device; a first present,
// in the loading screen's colour, which costs a canvas more than any later one (unless the
// game is covered, when nothing is drawn); and the
// first game step, which builds the first scene and is drawn by the next display frame.
constexpr int kSetUpSteps = 4;

void SetUp(BrowserRun& run) {
    switch (run.setUp++) {
        case 0:
            if (run.loop.Start(run.options, GameLoop::Sound::Later) != 0) Stop(run);
            break;
        case 1:
            run.loop.OpenSound();
            break;
        case 2:
            if (!Covered()) run.loop.PresentBlank(kLoadingColour);
            break;
        default:
            if (!run.loop.StepWithoutDrawing()) Stop(run);
    }
}

void Frame(void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    if (!run.storageReady) return;
    if (run.setUp < kSetUpSteps) return SetUp(run);
    double begin = emscripten_get_now();
    unsigned long long framesBefore = run.loop.FrameCount();
    // The browser calls at the display's rate (30 to 120 Hz); the loop runs the game
    // steps real time asks for. Covered, the game goes on but draws nothing: nobody would
    // see it, and a phone held upright keeps its battery.
    run.loop.SetDrawing(!Covered());
    bool more = run.loop.RunDisplayFrame();
    double ms = emscripten_get_now() - begin;
    if (!more) return Stop(run);
    if (!run.drawn && run.loop.FrameCount() > 0) {
        run.drawn = true;
        emscripten_console_logf("web: first frame at %.0f ms", emscripten_get_now());
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
    if (Trace::Enabled()) CountTime(run, framesBefore, ms);
}
}  // namespace

// The page's own query of what a finger can press: every live, interactable button as
// `web: controls [{"name", "rect": [x, y, w, h]}, ...]` on the console, in logical screen
// pixels (the bounding box of its rectangle). The page test touches controls there and
// checks their size.
extern "C" EMSCRIPTEN_KEEPALIVE void fb_controls() {
    nlohmann::json out = nlohmann::json::array();
    if (Engine::Exists()) {
        Engine::Get().ForEachLiveObject([&](SceneObject* obj) {
            auto* button = obj->GetComponent<UIButton>();
            auto* rect = obj->GetComponent<AnchoredRect>();
            if (!obj->ActiveInHierarchy() || !button || !button->interactable || !rect) return true;
            auto corners = rect->GetScreenCorners();
            Vec2 lo = corners[0], hi = corners[0];
            for (Vec2 c : corners) {
                lo = Vec2(std::min(lo.x, c.x), std::min(lo.y, c.y));
                hi = Vec2(std::max(hi.x, c.x), std::max(hi.y, c.y));
            }
            out.push_back({{"name", obj->name}, {"rect", {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}}});
            return true;
        });
    }
    emscripten_console_logf("web: controls %s", out.dump().c_str());
}

void RunInBrowser(const Options& options) {
    // Lives as long as the page: the browser calls the frames after main() is left.
    static BrowserRun run;
    run.options = options;
    if (run.options.prefs.empty()) run.options.prefs = Prefs::DefaultFolder();
    emscripten_console_logf("web: settings in %s", run.options.prefs.c_str());
    MountSettings(run.options.prefs, &run.storageReady);
    emscripten_set_main_loop_arg(Frame, &run, 0, 1);
}
