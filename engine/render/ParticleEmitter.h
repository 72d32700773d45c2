#pragma once
#include <vector>

#include "engine/render/Drawable.h"

// Small coloured dots thrown from the object, simulated in world space. Play starts
// emitting (with an optional burst), Stop ends emitting and lets live particles finish.
class ParticleEmitter : public Drawable {
public:
    COMPONENT_TYPE(ParticleEmitter)
    ~ParticleEmitter() override;
    bool playOnStart = false;
    bool looping = true;
    float duration = 1;       // seconds of emission when not looping
    float emissionRate = 10;  // particles per second
    int burstCount = 0;       // particles thrown at once by Play
    float lifetime = 1;
    float speedMin = 1, speedMax = 2;
    float direction = 90;  // degrees, world
    float spread = 360;    // degrees around `direction`
    Color color;
    bool fadeOut = true;  // alpha falls to zero over a particle's life
    float size = 0.1f;    // diameter, world units
    Vec2 gravity;         // world units per second squared
    int maxParticles = 200;

    void Play();
    void Stop();
    bool IsPlaying() const { return _emitting || _live > 0; }
    int LiveCount() const { return _live; }

    void Start() override;
    void Update() override;
    void Submit(DrawList& list) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0;
    };
    void Emit(int count);
    void Simulate(float dt);

    std::vector<Particle> _particles;  // the first `_live` are alive
    int _live = 0;
    bool _emitting = false;
    float _emitTime = 0;
    float _pending = 0;  // fractional particles owed by the rate
};
