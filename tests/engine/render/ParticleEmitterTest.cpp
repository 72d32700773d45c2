/*
 * Runs emitters for a fixed number of engine frames and checks how many particles live and where
 * they are. Randomness comes from the engine's generator, so a seed set before the run decides the
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Engine.h"

namespace {
std::vector<Vec2> RunEmitter(uint64_t seed, int frames) {
    Engine engine;
    engine.Rand().Seed(seed);
    engine.NewScene("T");
    auto* e = engine.CreateObject("Sparks")->AddComponent<ParticleEmitter>();
    e->burstCount = 5;
    e->emissionRate = 30;
    e->gravity = {0, -9.8f};
    e->Play();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    DrawList list;
    // Submit adds one item per live particle, so the list's centres give both count and positions.
    e->Submit(list);
    std::vector<Vec2> out;
    for (auto& it : list.Items()) out.push_back(it.center);
    return out;
}
}  // namespace

TEST(ParticleEmitter, SameSeedSameParticles) {
    auto a = RunEmitter(7, 20), b = RunEmitter(7, 20), c = RunEmitter(8, 20);
    EXPECT_EQ(a.size(), 5u + 10u);  // the burst and a third of a second at 30 a second
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinish) {
    Engine engine;
    engine.NewScene("T");
    auto* e = engine.CreateObject("Sparks")->AddComponent<ParticleEmitter>();
    e->lifetime = 0.5f;
    e->burstCount = 3;
    e->maxParticles = 2;
    e->emissionRate = 0;
    EXPECT_FALSE(e->IsPlaying());
    e->Play();
    // No frame has run yet: Play itself emits the burst, and the pool of 2 cuts it from 3.
    EXPECT_EQ(e->LiveCount(), 2);  // never more than the pool
    e->Stop();
    engine.RunFrame();
    EXPECT_TRUE(e->IsPlaying());
    // With the frame above this makes 31 frames, about 0.517 s, just past the 0.5 s lifetime.
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->LiveCount(), 0);
}
