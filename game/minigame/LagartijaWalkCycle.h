#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class ParamAnimator;
class ParticleEmitter;

// A minigame lizard: walks a loop of points with rests in between, and when told drops
// away and disappears.
class LagartijaWalkCycle : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaWalkCycle)
    Ref<ParticleEmitter> particles;
    std::vector<Ref<SceneObject>> keyPoints;
    int current = 0;
    float speed = 3;
    Ref<ParamAnimator> animator;
    Vec2 pause;
    Vec2 walk;
    bool isWalking = false;

    bool Fallen() const { return _fallen; }
    void Fall();

    void Start() override;
    void Update() override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    bool _fallen = false;
    Sequence _Walk();
    Sequence _Fall();
    void Stroll();
    void SetSpeed(float value);
};
