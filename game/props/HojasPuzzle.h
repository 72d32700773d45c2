#pragma once
#include "engine/scene/Engine.h"

class ParamAnimator;
class RigAnimation;
class RigState;

// The leafy bush beside the snake: loses a leaf cluster at each press (at most one press
// every 1.2 s) and vanishes after the third; the snake looks up at every press. It takes
// presses even while a cinematic holds the bear.
class HojasPuzzle : public SceneComponent {
public:
    COMPONENT_TYPE(HojasPuzzle)
    Ref<RigAnimation> snake;
    Ref<ParamAnimator> hojasAnim;
    int bushLife = 3;
    float timeDelay = 0;

    float BushLife() const { return static_cast<float>(bushLife); }

    void Start() override;
    void Update() override;
    void OnPressed() override;
    Sequence DestroyBush();

private:
    RigState* _state = nullptr;
};
