#pragma once
#include "game/level/Cinematic.h"

class ClimbCinematic;
class RigAnimation;
class RigState;
class SnakeFruit;
struct AnimationEntry;

// The snake across the path: each approach makes it strike and the bear back away from
// it, still facing it, to a safe spot. Once the fruit has beaten the snake the same
// approach runs the climb instead.
class SnakeAttackCinematic : public Cinematic {
public:
    COMPONENT_TYPE(SnakeAttackCinematic)
    Ref<RigAnimation> snake;
    Ref<RigAnimation> bear;
    Ref<SnakeFruit> fruit;
    Ref<SceneObject> scaredTarget;
    Ref<ClimbCinematic> climb;

    void Start() override;
    void Execute(BearControl* control) override;
    void ExecuteClimb();
    void ExecuteSnakeAttack();
    void HandleSnakeAttackFinish(AnimationEntry* entry);
    void HandleScared(AnimationEntry* entry);
    void HandleFinish();
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    Sequence _EventuallyGetScared();

    Ref<BearControl> control;
    RigState* _bear = nullptr;
    RigState* _snake = nullptr;
};
