#pragma once
#include <string>

class DrawList;
class Engine;

// The level makers' keys, for desktop windows (and wherever --dev-tools asks for them):
// F5 reloads the current scene from disk with the camera where it is, F1 shows what the
// physics sees (colliders, triggers, the feelers' rays) and every object's name. A scene
// that does not load leaves the old one running and says why, on screen and in the log.
class DevTools {
public:
    // Reads this frame's keys; runs after the engine's frame.
    void AfterFrame(Engine& engine);
    // Adds the overlay and the last reload error to the frame being drawn.
    void AddOverlay(DrawList& list) const;

    bool OverlayShown() const { return _overlay; }
    const std::string& ReloadError() const { return _error; }

private:
    void Reload(Engine& engine);
    void KeepCamera();

    bool _overlay = false;
    std::string _error;
    double _errorUntil = 0;  // game time when the error leaves the screen
    double _now = 0;
    // The view to keep over a reload: put back at once and again after the new scene's
    // first frame, since its start hooks may move the camera.
    bool _restoreCamera = false;
    float _cameraX = 0, _cameraY = 0, _cameraZ = 0, _cameraSize = 0;
};
