// MG-frame: one minigame frame at the five-minute pace (the spawner's hardest waits, the
// screen full of falling items), microseconds. MG-soak: thirty minutes of game time with
// random holds of the arrow keys and the screen halves, restarting each finished game;
// resident memory after the first minute and at the end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/bench/Bench.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/minigame/MG_Manager.h"
#include "game/minigame/MG_Object.h"
#include "game/minigame/MG_Spawner.h"

namespace {
constexpr int kFramesPerSecond = 60;

void OpenMinigame(Engine& engine) {
    Prefs::Open((std::filesystem::temp_directory_path() / "fruitbear-bench-prefs").string());
    engine.SetSceneSource(ContentSceneSource());
    engine.LoadScene("Minijuego");
    engine.RunFrame();
}

// The bear never dies here: lives and lizards are topped up so that the pace holds.
void KeepPlaying() {
    if (MG_Manager* m = MG_Manager::instance.Get()) {
        m->vidas = 3;
        m->lagartijas = 10;
    }
}

int RunFrame() {
    Engine engine;
    OpenMinigame(engine);
    if (auto* spawner = engine.FindObjectOfType<MG_Spawner>()) spawner->hardcoreMode = 300;
    for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
        KeepPlaying();
        engine.RunFrame();
    }
    PrintFigures("MG-frame", MeasureLoop([&] {
                     KeepPlaying();
                     engine.RunFrame();
                 }));
    std::printf("MG-frame items %zu\n", engine.FindObjectsOfType<MG_Object>().size());
    return 0;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Holds one input (left key, right key, left half, right half, nothing) for a random while.
class RandomHolds {
public:
    void Step(Engine& engine) {
        Input& in = engine.GetInput();
        in.BeginFrame();
        if (--_left > 0) return;
        Release(in);
        Random& rand = engine.Rand();
        _choice = rand.Range(0, 5);
        _left = rand.Range(10, 120);
        if (_choice == 0) in.KeyPress(Key::Left);
        if (_choice == 1) in.KeyPress(Key::Right);
        if (_choice == 2) in.PointerPress(Vec2(rand.Range(0.0f, 600.0f), 400));
        if (_choice == 3) in.PointerPress(Vec2(rand.Range(680.0f, 1280.0f), 400));
    }

private:
    void Release(Input& in) {
        if (_choice == 0) in.KeyRelease(Key::Left);
        if (_choice == 1) in.KeyRelease(Key::Right);
        if (_choice == 2 || _choice == 3) in.PointerRelease();
    }
    int _choice = 4;
    int _left = 0;
};

int RunSoak() {
    Engine engine;
    OpenMinigame(engine);
    RandomHolds holds;
    long firstMinute = 0;
    int games = 1, overFor = 0;
    for (int frame = 1; frame <= 30 * 60 * kFramesPerSecond; ++frame) {
        holds.Step(engine);
        engine.RunFrame();
        MG_Manager* m = MG_Manager::instance.Get();
        overFor = m && !m->isPlaying ? overFor + 1 : 0;
        // Five seconds on the final screen, then the restart button.
        if (overFor == 5 * kFramesPerSecond) {
            m->RestartMiniGame();
            ++games;
        }
        if (frame == 60 * kFramesPerSecond) firstMinute = ResidentKilobytes();
    }
    std::printf("MG-soak rss_kb 1min %ld 30min %ld games %d\n", firstMinute, ResidentKilobytes(),
                games);
    return 0;
}

BenchRegistrar g_frame({"MG-frame", "a minigame frame at the five-minute pace", RunFrame});
BenchRegistrar g_soak({"MG-soak", "30 minutes of minigame with random input: resident memory",
                       RunSoak});
}  // namespace
