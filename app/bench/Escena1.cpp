// ESC1: the story level's first screens, headless. "ESC1-frame": whole frames while the
// bear follows the dragged fruit back and forth across screen 1 (microseconds).
// "ESC1-reload": a restart's reload, from the frame that asks for the scene to the frame
// in which the new bear stands at the checkpoint (milliseconds). "ESC1-soak": an hour with
// a tap on the sky every second, frame time and memory per ten minutes. "ESC1-draw": the software
// renderer drawing screen 1 (the clearing, its busiest: the bear, the fruit, the tree, the
// bush, a lizard, the canvas) into the 1280x720 target, the game's frames untimed
// (microseconds), with the draw calls and vertices of a frame.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Hooks.h"
#include "app/bench/Bench.h"
#include "engine/canvas/AnchoredRect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/level/LevelRestarter.h"

namespace {
constexpr int kOpeningFrames = 200;  // the opening is over and the input blocker down
constexpr int kGlideFrames = 48;
constexpr int kReloads = 10;
constexpr double kRestartWait = 2.0;  // the paw closes before the reload is asked for
constexpr double kPi = 3.14159265358979;
constexpr int kFramesPerSecond = 60;
constexpr int kSoakMinutes = 60;

// One frame with the pointer at `screen`, held.
void FrameWithPointer(Engine& engine, Vec2 screen) {
    Input& input = engine.GetInput();
    input.BeginFrame();
    input.PointerMove(screen);
    engine.RunFrame();
}

void RunFrames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) {
        engine.GetInput().BeginFrame();
        engine.RunFrame();
    }
}

// Loads the level and plays its opening; false with a message if the scene is missing.
bool StartLevel(Engine& engine) {
    InstallSceneSource(engine);
    InstallScreenMapping();
    engine.LoadScene("Escena1");
    RunFrames(engine, 1);
    if (!engine.CurrentScene() || engine.CurrentScene()->Name() != "Escena1") {
        std::fprintf(stderr, "ESC1: cannot load Escena1: %s\n", engine.LoadError().c_str());
        return false;
    }
    RunFrames(engine, kOpeningFrames);
    return true;
}

// Presses the fruit button and brings the fruit to the bear, so that the bear follows.
bool GrabFruit(Engine& engine) {
    SceneObject* button = engine.FindObject("FruitButton");
    SceneObject* bear = engine.FindObject("Bear");
    auto from = button ? ControlCenter(button) : std::nullopt;
    if (!from || !bear) {
        std::fprintf(stderr, "ESC1: no FruitButton or Bear in Escena1\n");
        return false;
    }
    Input& input = engine.GetInput();
    input.BeginFrame();
    input.PointerPress(*from);
    engine.RunFrame();
    Vec2 to = WorldToScreenMain(bear->Position() + Vec3{0.5f, 0.8f, 0});
    for (int i = 1; i <= kGlideFrames; ++i)
        FrameWithPointer(engine, *from + (to - *from) * (static_cast<float>(i) / kGlideFrames));
    auto* drag = engine.FindObjectOfType<DragObject>();
    if (drag && drag->following) return true;
    std::fprintf(stderr, "ESC1: the bear does not follow the fruit\n");
    return false;
}

// The fruit swings between x = -6 and 6 (screen 1, short of its screen change) every 6 s.
Vec2 SwingPoint(int frame) {
    float x = 6.0f * static_cast<float>(std::sin(2 * kPi * frame / 360.0));
    return WorldToScreenMain({x, -2.2f, 0});
}

int RunFrame() {
    Engine engine;
    if (!StartLevel(engine) || !GrabFruit(engine)) return 1;
    int frame = 0;
    BenchFigures f = MeasureLoop([&] { FrameWithPointer(engine, SwingPoint(frame++)); }, 60, 600);
    PrintFigures("ESC1-frame", f);
    return 0;
}

int RunDraw() {
    Engine engine;
    if (!StartLevel(engine) || !GrabFruit(engine)) return 1;
    std::string error;
    auto renderer = Renderer2D::CreateHeadless(1280, 720, error);
    if (!renderer) {
        std::fprintf(stderr, "ESC1: no offscreen renderer: %s\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples;
    samples.reserve(660);
    int frame = 0;
    // The first 60 draws warm the caches (text textures, tessellations) and are left out,
    // of the times and of the allocations.
    BenchFigures f = MeasureLoop(
        [&] {
            FrameWithPointer(engine, SwingPoint(frame++));
            auto start = Clock::now();
            renderer->Render();
            samples.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        },
        60, 600);
    samples.erase(samples.begin(), samples.begin() + 60);
    BenchFigures draw = Summarise(samples);
    draw.CountAllocations(f.allocations, f.measuredFrames);
    PrintFigures("ESC1-draw", draw);
    const DrawStats& stats = renderer->Stats();
    std::printf("ESC1-draw calls/frame %d\nESC1-draw vertices/frame %d\n", stats.calls,
                stats.vertices);
    return 0;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One restart at the bear's checkpoint; the time of the frames from the one that asks for
// the scene (the restart's wait is over) to the one that puts the new bear in place.
bool TimeOneReload(Engine& engine, double& ms) {
    BearControl* bear = engine.FindObjectOfType<BearControl>();
    LevelRestarter* restarter = LevelRestarter::Instance();
    if (!bear || !restarter) return false;
    Scene* old = engine.CurrentScene();
    restarter->Restart(*bear->checkpoint);
    double asked = engine.Now();
    // Stop one frame short of the end of the wait, so that the frame asking for the scene
    // is timed whichever way the wait rounds; the window holds at most one plain frame more.
    while (engine.Now() - asked < kRestartWait - 1.5 * engine.frameTime) RunFrames(engine, 1);
    auto start = std::chrono::steady_clock::now();
    for (int guard = 0; guard < 30; ++guard) {
        RunFrames(engine, 1);
        BearControl* fresh = engine.FindObjectOfType<BearControl>();
        if (engine.CurrentScene() != old && fresh &&
            fresh->Object()->Position() == restarter->restartPosition) {
            ms = Milliseconds(std::chrono::steady_clock::now() - start);
            return true;
        }
    }
    return false;
}

int RunReload() {
    Engine engine;
    if (!StartLevel(engine)) return 1;
    std::vector<double> samples;
    for (int i = 0; i < kReloads; ++i) {
        double ms = 0;
        if (!TimeOneReload(engine, ms)) {
            std::fprintf(stderr, "ESC1: the restart did not reload Escena1\n");
            return 1;
        }
        samples.push_back(ms);
        RunFrames(engine, 200);  // the paw opens and the restarter is ready again
    }
    PrintFigures("ESC1-reload", Summarise(samples));
    return 0;
}

// A tap on the sky every second for an hour: each leaves a paw print that goes by itself.
int RunLevelSoak() {
    Engine engine;
    if (!StartLevel(engine)) return 1;
    const Vec2 sky{700, 250};
    return RunSoak("ESC1-soak", kSoakMinutes, [&](int frame) {
        Input& input = engine.GetInput();
        input.BeginFrame();
        if (frame % kFramesPerSecond == 0) input.PointerPress(sky);
        if (frame % kFramesPerSecond == 1) input.PointerRelease();
        engine.RunFrame();
    });
}

BenchRegistrar g_frame(BenchScenario{
    "ESC1-frame", "Escena1 frames while the bear follows the dragged fruit (us)", RunFrame});
BenchRegistrar g_draw(BenchScenario{
    "ESC1-draw", "Escena1 screen 1 drawn by the software renderer at 1280x720 (us)", RunDraw});
BenchRegistrar g_reload(BenchScenario{
    "ESC1-reload", "Escena1 restart: from the reload request to the bear in place (ms)",
    RunReload});
BenchRegistrar g_soak(BenchScenario{
    "ESC1-soak", "60 minutes of Escena1 with a tap a second: frame time and memory per 10 minutes",
    RunLevelSoak});
}  // namespace
