#pragma once
#include "engine/scene/Engine.h"

// A decaying random tilt of the camera it sits on.
class CameraShake : public SceneComponent {
public:
    COMPONENT_TYPE(CameraShake)
    bool debugMode = false;
    float shakeAmount = 0;
    float shakeDuration = 0;
    bool smooth = false;
    float smoothAmount = 5;

    void Start() override;
    // Adds to what is left of the current shake and restarts its fade from there.
    void ShakeCamera(float amount, float duration);
    bool IsRunning() const { return _shake.IsRunning(); }

private:
    void StartShake();
    Sequence Shake();

    float shakePercentage = 0;
    float startAmount = 0;
    float startDuration = 0;
    SequenceHandle _shake;
};
