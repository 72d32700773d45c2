// MG-frame: one minigame frame at the five-minute pace (the spawner's hardest waits, the
// screen full of falling items), microseconds. MG-soak: an hour of game time with a tap a
// second, random holds of the arrow keys and the screen halves, restarting each finished
// game.

#include <cstdio>
#include <filesystem>

#include "app/bench/Bench.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/minigame/MG_Manager.h"
#include "game/minigame/MG_Object.h"
#include "game/minigame/MG_Spawner.h"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr int kSoakMinutes = 60;
const Vec2 kSky{640, 250};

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

// Holds one input (left key, right key, left half, right half, nothing) for a random while,
// and taps the sky once a second while the pointer is free.
class RandomHolds {
public:
    void Step(Engine& engine, int frame) {
        Input& in = engine.GetInput();
        in.BeginFrame();
        if (_tapping) {  // the tap's second frame: only the release happens in it
            in.PointerRelease();
            _tapping = false;
        } else if (--_left <= 0) {
            Choose(in, engine.Rand());
        } else if (frame % kFramesPerSecond == 0 && !HoldsPointer()) {
            in.PointerPress(kSky);
            _tapping = true;
        }
    }

private:
    bool HoldsPointer() const { return _choice == 2 || _choice == 3; }
    void Choose(Input& in, Random& rand) {
        if (_choice == 0) in.KeyRelease(Key::Left);
        if (_choice == 1) in.KeyRelease(Key::Right);
        if (HoldsPointer()) in.PointerRelease();
        _choice = rand.Range(0, 5);
        _left = rand.Range(10, 120);
        if (_choice == 0) in.KeyPress(Key::Left);
        if (_choice == 1) in.KeyPress(Key::Right);
        if (_choice == 2) in.PointerPress(Vec2(rand.Range(0.0f, 600.0f), 400));
        if (_choice == 3) in.PointerPress(Vec2(rand.Range(680.0f, 1280.0f), 400));
    }
    int _choice = 4;
    int _left = 0;
    bool _tapping = false;
};

// A tap every second on the sky between the holds, and a restart five seconds after each
// game ends: the splashes, items and lizards of game after game come and go.
int RunMinigameSoak() {
    Engine engine;
    OpenMinigame(engine);
    RandomHolds holds;
    int overFor = 0;
    return RunSoak("MG-soak", kSoakMinutes, [&](int frame) {
        holds.Step(engine, frame);
        engine.RunFrame();
        MG_Manager* m = MG_Manager::instance.Get();
        overFor = m && !m->isPlaying ? overFor + 1 : 0;
        if (overFor == 5 * kFramesPerSecond) m->RestartMiniGame();
    });
}

BenchRegistrar g_frame({"MG-frame", "a minigame frame at the five-minute pace", RunFrame});
BenchRegistrar g_soak({"MG-soak",
                       "60 minutes of minigame with taps, random holds and restarts: frame time "
                       "and memory per 10 minutes",
                       RunMinigameSoak});
}  // namespace
