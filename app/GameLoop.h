#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/FramePacer.h"
#include "app/Hooks.h"
#include "app/Options.h"
#include "engine/math/Vec.h"

class DevTools;
class Engine;
class InputPlayer;
class InputRecorder;
class Window;
class Renderer2D;
class RecordingAudioDevice;
struct DrawStats;

// Runs the game one frame per call, so that a desktop loop or a browser can drive it.
// Headless, a call is one fixed step; in a window or a page, a call is one display frame
// that runs as many fixed steps as the real time since the last one needs.
class GameLoop {
public:
    GameLoop();
    ~GameLoop();
    // Sets everything up; 0 when ready, else the exit code (the reason is printed).
    // A window's sound device opens now, or Later, with OpenSound() (a browser then spreads
    // the setting up over two display frames).
    enum class Sound { Now, Later };
    int Start(const Options& options, Sound sound = Sound::Now);
    void OpenSound();
    // Shows one frame of a plain colour (a page's loading screen), before any game step.
    void PresentBlank(Color colour);
    // One step, left to the next display frame to draw. False when the run is over.
    bool StepWithoutDrawing();
    // One step: script, engine, watches, screenshots. False when the run is over.
    bool RunOneFrame();
    // One display frame: the window's events, the steps real time asks for (none while
    // the player is away), then one drawing, if drawing is on. False when the run is over.
    bool RunDisplayFrame();
    // Off, display frames run their steps and draw nothing (a page covers the game).
    void SetDrawing(bool on) { _drawing = on; }
    bool Drawing() const { return _drawing; }
    // Seconds from now until a display frame would have a step to run.
    double UntilNextStep() const;
    bool Away() const;
    // Sleeps until the window has an event or `ms` pass.
    void WaitForEvents(int ms);
    int ExitCode() const { return _exitCode; }
    bool Windowed() const { return _window != nullptr; }
    // Game frames run so far.
    unsigned long long FrameCount() const;
    // The current scene's name; empty before Start().
    std::string CurrentSceneName() const;
    // What the last drawing cost the renderer; null where nothing draws.
    const DrawStats* LastDrawStats() const;

private:
    int OpenOutputs();
    bool Step(bool inputFed);
    void PollWindow();
    bool FeedScript();
    bool LeaveOrReturn();
    void SetAway(bool away);
    double SecondsSinceLastFrame() const;
    void Draw();
    void OpenDevTools();
    OverlayFn Overlay() const;
    bool CheckSceneLoads();
    void TraceWatches();
    void TakeScreenshots(double now);
    bool LimitReached() const;
    bool Finish();
    bool Fail(int code);
    void CloseOutputs();

    Options _options;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer2D> _renderer;
    std::unique_ptr<DevTools> _dev;
    std::unique_ptr<InputPlayer> _player;
    std::unique_ptr<InputRecorder> _recorder;
    RecordingAudioDevice* _mix = nullptr;  // the device mixing into --audio
    // What a watched object showed when last traced.
    struct Watch {
        std::optional<Vec3> pos;
        std::optional<float> size;  // a camera's orthographic size
    };
    std::map<std::string, Watch> _watched;
    FramePacer _pacer{1.0 / 60};
    uint64_t _lastFrameTicks = 0;  // performance counter at the last display frame
    size_t _nextScreenshot = 0;
    int _exitCode = 0;
    bool _over = false;
    bool _drawing = true;
};
