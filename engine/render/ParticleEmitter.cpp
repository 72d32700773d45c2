/*
 * Emits, moves and draws particles held in one fixed-size array whose live entries sit at the
 * front. `Play` sizes the array and throws the burst; each `Update` then ages and moves the live
 * ones before adding those due by the rate. `Submit` turns every live particle into an ellipse.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/BufferPool.h"
#include "engine/scene/Engine.h"

REGISTER_COMPONENT(ParticleEmitter, Drawable) {
    t.Field("playOnStart", &ParticleEmitter::playOnStart);
    t.Field("looping", &ParticleEmitter::looping);
    t.Field("duration", &ParticleEmitter::duration);
    t.Field("emissionRate", &ParticleEmitter::emissionRate);
    t.Field("burstCount", &ParticleEmitter::burstCount);
    t.Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("speedMin", &ParticleEmitter::speedMin);
    t.Field("speedMax", &ParticleEmitter::speedMax);
    t.Field("direction", &ParticleEmitter::direction);
    t.Field("spread", &ParticleEmitter::spread);
    t.Field("color", &ParticleEmitter::color);
    t.Field("fadeOut", &ParticleEmitter::fadeOut);
    t.Field("size", &ParticleEmitter::size);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("maxParticles", &ParticleEmitter::maxParticles);
    t.Method("Play", &ParticleEmitter::Play);
    t.Method("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::Start() {
    if (playOnStart) Play();
}

ParticleEmitter::~ParticleEmitter() {
    BufferPool<Particle>::Shared().Give(std::move(_particles));
}

void ParticleEmitter::Play() {
    // A negative maximum would wrap to a huge size.
    size_t n = static_cast<size_t>(std::max(maxParticles, 0));
    BufferPool<Particle>::Shared().Reserve(_particles, n);
    _particles.resize(n);
    _emitting = true;
    _emitTime = 0;
    _pending = 0;
    Emit(burstCount);
}

void ParticleEmitter::Stop() {
    // `Update` simulates before it tests this flag, so particles in flight still age and die.
    _emitting = false;
}

void ParticleEmitter::Emit(int count) {
    Random& rand = Engine::Get().Rand();
    Vec2 origin = Object()->Position().XY();
    // Particles beyond the array's size are dropped, not queued.
    for (int i = 0; i < count && _live < static_cast<int>(_particles.size()); ++i) {
        // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
        float angle = (direction + rand.Range(-spread / 2, spread / 2)) * 3.14159265f / 180;
        float speed = rand.Range(speedMin, speedMax);
        _particles[static_cast<size_t>(_live++)] =
            Particle{origin, Vec2(std::cos(angle), std::sin(angle)) * speed, 0};
    }
}

void ParticleEmitter::Update() {
    float dt = Time::DeltaTime();
    // Runs before emission, so particles emitted below are first drawn at their origin with age 0.
    Simulate(dt);
    if (!_emitting) return;
    _emitTime += dt;
    _pending += emissionRate * dt;
    // At 10 per second and a 0.25 s frame, 2.5 are owed: 2 go out and 0.5 carries over, so the
    // next frame emits 3.
    int whole = static_cast<int>(_pending);
    _pending -= static_cast<float>(whole);
    Emit(whole);
    if (!looping && _emitTime >= duration) _emitting = false;
}

void ParticleEmitter::Simulate(float dt) {
    for (int i = 0; i < _live;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= lifetime) {
            // Swap-remove keeps the live ones packed at the front.
            p = _particles[static_cast<size_t>(--_live)];
            // `i` stays put so that the particle just moved into this slot is aged in this pass
            // too.
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
}

void ParticleEmitter::Submit(DrawList& list) {
    for (int i = 0; i < _live; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        DrawItem& item = list.Add();
        item.kind = ShapeKind::Ellipse;
        item.center = p.position;
        item.radii = Vec2(size, size) / 2;
        item.color = color;
        // With lifetime 2, a particle aged 0.5 keeps 0.75 of its alpha; the lifetime test avoids
        // dividing by zero.
        if (fadeOut && lifetime > 0) item.color.a *= 1 - p.age / lifetime;
        item.order = sortingOrder;
    }
}
