#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/math/Vec.h"

class Engine;
class InputPlayer;
class InputRecorder;
class Window;
class Renderer2D;
class RecordingAudioDevice;

// Runs the game one frame per call, so that a desktop loop or a browser can drive it.
class GameLoop {
public:
    GameLoop();
    ~GameLoop();
    // Sets everything up; 0 when ready, else the exit code (the reason is printed).
    int Start(const Options& options);
    // One frame: events, script, engine, watches, screenshots. False when the run is over.
    bool RunOneFrame();
    int ExitCode() const { return _exitCode; }
    bool Windowed() const { return _window != nullptr; }
    double FrameTime() const { return _options.dt; }
    // The current scene's name; empty before Start().
    std::string CurrentSceneName() const;

private:
    int OpenOutputs();
    bool FeedInput();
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
    std::unique_ptr<InputPlayer> _player;
    std::unique_ptr<InputRecorder> _recorder;
    RecordingAudioDevice* _mix = nullptr;  // the device mixing into --audio
    // What a watched object showed when last traced.
    struct Watch {
        std::optional<Vec3> pos;
        std::optional<float> size;  // a camera's orthographic size
    };
    std::map<std::string, Watch> _watched;
    size_t _nextScreenshot = 0;
    int _exitCode = 0;
    bool _over = false;
};
