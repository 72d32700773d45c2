/*
 * Builds a lizard with its animator, rig and dust, standing at its first key point if it has one.
 */
#include "engine/rig/RigAnimation.h"
#include "tests/game/minigame/MinigameKit.h"

LagartijaWalkCycle* MinigameTest::AddLizard(SceneObject* parent, const std::string& name,
                                            std::vector<Vec2> points) {
    SceneObject* o = engine.CreateObject(name, parent);
    auto* lizard = o->AddComponent<LagartijaWalkCycle>();
    auto* animator = o->AddComponent<ParamAnimator>();
    std::string error = animator->controller.Load("Lizard");
    EXPECT_EQ(error, "");
    lizard->animator = animator;
    // Walks this long keep a lizard from resting unless a test sets its own times.
    lizard->walk = Vec2(100, 100);
    lizard->pause = Vec2(1, 1);
    engine.CreateObject("Body", o)->AddComponent<RigAnimation>()->rig.Load("Lizard");
    engine.CreateObject("Dust", o)->AddComponent<ParticleEmitter>()->looping = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Each point is an object outside the lizard, or it would move along with the walk.
        SceneObject* p = engine.CreateObject(name + "_p" + std::to_string(i));
        p->SetPosition(Vec3(points[i]));
        lizard->keyPoints.emplace_back(p);
    }
    if (!points.empty()) o->SetPosition(Vec3(points[0]));
    return lizard;
}
