/*
 * Owns the engine, window, renderer and output files of one run and moves the game on step by
 * step. Start() sets them up; after that RunOneFrame() runs one step per call, while
 * RunDisplayFrame() asks the pacer how many steps real time owes. Both go through Step(), which
 * feeds the input, runs the engine's frame, and then does the tracing and the screenshots. Game
 * time is the frame count times the frame time, not the clock, so scripts and limits do not depend
 * on the machine's speed. Finish() and Fail() close the outputs and set `_over`, after which the
 * run calls return false.
 */
#include "app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/DevTools.h"
#include "app/Hooks.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/Links.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Trace.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/replay/InputScript.h"
#include "engine/scene/Engine.h"

namespace {
// A time computed as frames times frame time can land a hair below the number asked for; the slack
// keeps it from counting as one frame too early.
constexpr double kTimeSlack = 1e-9;
}

GameLoop::GameLoop() = default;
GameLoop::~GameLoop() {
    // The engine goes first, while the drawing and sound it may use still exist. The renderer must
    // go before the window, whose SDL renderer it draws with.
    _engine.reset();
    _renderer.reset();
    AudioDevice::Close();
    _window.reset();
    Trace::Close();
}

int GameLoop::Start(const Options& options, Sound sound) {
    _options = options;
    if (_options.scene.empty()) _options.scene = DefaultSceneName();
    // TakeScreenshots() walks this list once with a single index, so it must be in order of time.
    // A stable sort keeps equal times in the order given.
    std::stable_sort(_options.screenshots.begin(), _options.screenshots.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    // Makes an entry with no position or size yet; an empty optional differs from any value, so
    // the object is traced the first time it is found.
    for (auto& name : _options.watch) _watched[name];
    // Before the engine and the window, so that a bad file name ends the run before anything
    // shows.
    if (int code = OpenOutputs()) return code;
    Prefs::Open(_options.prefs.empty() ? Prefs::DefaultFolder() : _options.prefs);
    _engine = std::make_unique<Engine>();
    _engine->frameTime = _engine->fixedTime = _options.dt;
    _pacer = FramePacer(_options.dt);
    _engine->Rand().Seed(_options.seed);
    InstallSceneSource(*_engine);
    InstallScreenMapping();
    // Must come before Overlay(), which takes a pointer to the tools and gives an empty function
    // when there are none.
    OpenDevTools();
    OverlayFn overlay = Overlay();
    if (!_options.headless) {
        _window = std::make_unique<Window>();
        std::string error;
        if (!_window->Open(error)) {
            std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
            return 1;
        }
        Application::SetWindowed(true);
        _renderer = InstallDrawing(_window->Renderer(), overlay);
        if (sound == Sound::Now) OpenSound();
    } else if (!_options.screenshots.empty()) {
        _renderer = InstallDrawing(nullptr, overlay);
    }
    // A failure is not noticed here: the first Step() finds it through CheckSceneLoads() and ends
    // the run with code 1.
    _engine->LoadScene(_options.scene);
    return 0;
}

void GameLoop::OpenSound() {
    AudioDevice::OpenMixer();  // without a device the game goes on silently
}

int GameLoop::OpenOutputs() {
    if (!_options.trace.empty() && !Trace::Open(_options.trace)) {
        std::fprintf(stderr, "cannot write the trace %s\n", _options.trace.c_str());
        return 2;
    }
    if (!_options.input.empty()) {
        InputScript script;
        std::string error;
        if (!LoadInputScript(_options.input, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        _player = std::make_unique<InputPlayer>(std::move(script));
    }
    if (!_options.audio.empty()) {
        // A windowed run's sound goes to the sound card; only the recording device mixes.
        if (!_options.headless) {
            std::fprintf(stderr, "--audio needs --headless\n");
            return 2;
        }
        _mix = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
        std::string error;
        if (!_mix->MixInto(_options.audio, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!_options.record.empty()) {
        _recorder = std::make_unique<InputRecorder>();
        if (!_recorder->Open(_options.record)) {
            std::fprintf(stderr, "cannot write the recording %s\n", _options.record.c_str());
            return 2;
        }
    }
    return 0;
}

void GameLoop::PollWindow() {
    Input& input = _engine->GetInput();
    double now = static_cast<double>(_engine->FrameCount()) * _engine->frameTime;
    // Opens the new input frame before the window's events go into it. Step() must not open it
    // again, which is what its `inputFed` says.
    input.BeginFrame();
    if (_window && !_window->PollEvents(input, _recorder.get(), now)) Application::Quit();
    if (_window && _window->TakeAudioDeviceLost()) AudioDevice::Current().Reopen();
}

bool GameLoop::FeedScript() {
    if (!_player) return true;
    // The count before the engine's frame, so the script's first frame is number 0 at time 0.
    unsigned long long frame = _engine->FrameCount();
    double now = static_cast<double>(frame) * _engine->frameTime;
    std::string error;
    if (!_player->Apply(frame, now, _engine->GetInput(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return Fail(2);
    }
    return true;
}

bool GameLoop::RunOneFrame() {
    if (!StepWithoutDrawing()) return false;
    Draw();
    return true;
}

bool GameLoop::StepWithoutDrawing() {
    if (_over) return false;
    PollWindow();
    return Step(true);
}

double GameLoop::SecondsSinceLastFrame() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _lastFrameTicks) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double GameLoop::UntilNextStep() const {
    return std::max(_pacer.UntilNextStep() - SecondsSinceLastFrame(), 0.0);
}

bool GameLoop::RunDisplayFrame() {
    if (_over) return false;
    // The first display frame has no earlier one to measure from and counts as one step.
    double elapsed = _lastFrameTicks ? SecondsSinceLastFrame() : _options.dt;
    _lastFrameTicks = SDL_GetPerformanceCounter();
    PollWindow();
    if (Application::QuitRequested()) return Finish();
    if (LeaveOrReturn()) elapsed = _options.dt;  // no catching up on the time away
    // The tick count was already renewed above, so the time away does not build up while no steps
    // run.
    if (Application::Away()) return true;
    int steps = _pacer.Steps(elapsed);
    // Only the first step sees the window's new events; the later ones open an input frame of
    // their own, so one press is not fed in twice.
    for (int i = 0; i < steps; ++i)
        if (!Step(i == 0)) return false;
    // Without a step the game has not changed, and the last picture stays.
    if (steps > 0 && _drawing) Draw();
    return true;
}

// Away, the game stands still and silent; back, it goes on from where it stopped, with
// the pause menus open (the game's part, through Application::onReturn). A hidden page
// gets no display frames at all, so its leaving and its coming back can arrive in one
// poll: that is a return too. True when the player came back.
bool GameLoop::LeaveOrReturn() {
    bool wentAway = _window && _window->TakeWentAway();
    // When leaving and coming back arrive in one poll, Away() is already false. Marking the player
    // away here lets the next line see a return, and the SetAway() after it ends the absence at
    // once.
    if (wentAway && !Application::Away()) SetAway(true);
    // Has to be read before SetAway() below changes Application::Away().
    bool back = Application::Away() && !Away();
    SetAway(Away());
    return back;
}

void GameLoop::SetAway(bool away) {
    // Called on each display frame, so only a real change reaches the sound device and the pacer.
    if (away == Application::Away()) return;
    AudioDevice::Current().Suspend(away);
    // Time owed from before the pause is dropped; with the single `dt` that RunDisplayFrame() then
    // passes, the game resumes with one step.
    if (!away) _pacer.Reset();
    Application::SetAway(away);
}

bool GameLoop::Away() const {
    return _window && _window->Away();
}

void GameLoop::WaitForEvents(int ms) {
    if (_window) _window->WaitForEvents(ms);
}

bool GameLoop::Step(bool inputFed) {
    if (Application::QuitRequested() || LimitReached()) return Finish();
    if (!inputFed) _engine->GetInput().BeginFrame();
    if (!FeedScript()) return false;
    // This frame's own time, taken before RunFrame() raises the count: the first frame is at 0, so
    // a screenshot asked for at 0 shows the game after that frame.
    double now = static_cast<double>(_engine->FrameCount()) * _engine->frameTime;
    _engine->RunFrame();
    if (!CheckSceneLoads()) return false;
    if (_dev) _dev->AfterFrame(*_engine);
    TraceWatches();
    TakeScreenshots(now);
    return true;
}

void GameLoop::PresentBlank(Color colour) {
    if (!_renderer || !_window) return;
    static const DrawList nothing;
    _renderer->Draw(nothing, CameraView{}, colour);
    _window->Present();
}

void GameLoop::Draw() {
    // Headless, nothing is drawn here; the screenshot hook draws the frames it saves.
    if (!_window) return;
    if (_renderer) DrawFrame(*_renderer, Overlay());
    _window->Present();
}

// A desktop window offers the level makers' keys; a page or a headless run only when the
// options ask (a player's browser has no use for them, and F5 reloads the page there).
void GameLoop::OpenDevTools() {
    bool desktopWindow = !_options.headless;
#ifdef __EMSCRIPTEN__
    desktopWindow = false;
#endif
    if (desktopWindow || _options.devTools) _dev = std::make_unique<DevTools>();
}

OverlayFn GameLoop::Overlay() const {
    if (!_dev) return {};
    return [dev = _dev.get()](DrawList& list) { dev->AddOverlay(list); };
}

unsigned long long GameLoop::FrameCount() const {
    return _engine ? _engine->FrameCount() : 0;
}

const DrawStats* GameLoop::LastDrawStats() const {
    return _renderer ? &_renderer->Stats() : nullptr;
}

std::string GameLoop::CurrentSceneName() const {
    Scene* scene = _engine ? _engine->CurrentScene() : nullptr;
    return scene ? scene->Name() : std::string();
}

// A scene that cannot load ends the run, the first one or any later: the game has no
// screen to go on with.
bool GameLoop::CheckSceneLoads() {
    const std::string& error = _engine->LoadError();
    if (error.empty()) return true;
    std::fprintf(stderr, "cannot load a scene: %s\n", error.c_str());
    return Fail(1);
}

void GameLoop::TraceWatches() {
    for (auto& [name, last] : _watched) {
        SceneObject* obj = _engine->FindObject(name);
        // An object not in the scene keeps its entry, so it is traced again if it turns up later
        // at another place.
        if (!obj) continue;
        Vec3 p = obj->Position();
        bool moved = last.pos != p;
        if (moved) TraceLine("pos").Str("obj", name).Pos("pos", p);
        // The old position is lost here, so `moved` has to be worked out first; the camera's line
        // below needs it too.
        last.pos = p;
        // Outside tools follow the view by this line: where it looks and how far it sees.
        if (Camera* camera = obj->GetComponent<Camera>()) {
            float size = camera->OrthographicSize();
            if (moved || last.size != size)
                TraceLine("camera").Str("obj", name).Pos("pos", p).Num("size", size);
            last.size = size;
        }
    }
}

void GameLoop::TakeScreenshots(double now) {
    auto& shots = _options.screenshots;
    // One frame can serve several requests: with a step of 0.5, shots for 0.2 and 0.3 are both
    // saved by the frame at 0.5.
    for (; _nextScreenshot < shots.size() && shots[_nextScreenshot].time <= now + kTimeSlack;
         ++_nextScreenshot) {
        const std::string& file = shots[_nextScreenshot].file;
        auto& hook = ScreenshotHook();
        if (!hook) {
            std::fprintf(stderr, "cannot save %s: this build has no screenshot support\n",
                         file.c_str());
            // A failed screenshot does not stop the run; it only shows in the exit code.
            _exitCode = 1;
        } else if (!hook(file)) {
            std::fprintf(stderr, "cannot save the screenshot %s\n", file.c_str());
            _exitCode = 1;
        }
    }
}

bool GameLoop::LimitReached() const {
    auto frames = static_cast<long long>(_engine->FrameCount());
    if (_options.frames && frames >= *_options.frames) return true;
    // The time at which the next frame would run. With a step of 0.25 and a limit of 1 second,
    // frames at 0, 0.25, 0.5 and 0.75 run, and the fifth does not.
    double next = static_cast<double>(frames) * _engine->frameTime;
    return _options.seconds && next + kTimeSlack >= *_options.seconds;
}

bool GameLoop::Finish() {
    // The exit code is left alone, so a screenshot that failed earlier still counts after a normal
    // end.
    _over = true;
    Application::Quit();
    CloseOutputs();
    return false;
}

bool GameLoop::Fail(int code) {
    _exitCode = code;
    _over = true;
    CloseOutputs();
    return false;
}

void GameLoop::CloseOutputs() {
    Trace::Close();
    if (!_mix) return;
    double end = static_cast<double>(_engine->FrameCount()) * _engine->frameTime;
    if (!_mix->EndMix(end)) {
        std::fprintf(stderr, "cannot write the audio file %s\n", _options.audio.c_str());
        // An earlier failure keeps its own code.
        if (_exitCode == 0) _exitCode = 1;
    }
    // The mix is ended once; a later call finds null and returns early.
    _mix = nullptr;
}
