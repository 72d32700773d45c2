/*
 * Tilts the camera at random each frame, with a strength that fades as the remaining duration
 * shrinks. One sequence does the work, and new shakes feed it by changing the shared amounts.
 */
#include "game/level/CameraShake.h"

REGISTER_COMPONENT(CameraShake, SceneComponent) {
    t.Field("debugMode", &CameraShake::debugMode);
    t.Field("shakeAmount", &CameraShake::shakeAmount);
    t.Field("shakeDuration", &CameraShake::shakeDuration);
    t.Field("smooth", &CameraShake::smooth);
    t.Field("smoothAmount", &CameraShake::smoothAmount);
}

void CameraShake::Start() {
    if (debugMode) StartShake();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    StartShake();
}

void CameraShake::StartShake() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    // A running loop picks up the new start values by itself; a second one would fade the same
    // fields twice.
    if (!_shake.IsRunning()) _shake = StartSequence(Shake());
}

Sequence CameraShake::Shake() {
    SceneObject* cam = Object();
    while (shakeDuration > 0.01f) {
        float dt = Time::DeltaTime();
        Vec3 r = Engine::Get().Rand().InsideUnitSphere() * shakeAmount;
        shakePercentage = shakeDuration / startDuration;
        shakeAmount = startAmount * shakePercentage;
        // Loses a share dt of what is left, so the fade is exponential and the duration is not in
        // seconds: from 1 it takes about 4.6 s to reach 0.01.
        shakeDuration = Mathf::Lerp(shakeDuration, 0.0f, dt);
        Vec3 tilt(r.x, r.y, 0);
        cam->SetLocalRotation(smooth ? Mathf::Lerp(cam->LocalRotation(), tilt, dt * smoothAmount)
                                     : tilt);
        co_await NextFrame();
    }
    cam->SetLocalRotation(Vec3());
}
