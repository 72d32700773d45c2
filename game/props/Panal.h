#pragma once
#include "engine/scene/Engine.h"

class Bees;
class Cazador;
class ParamAnimator;

// The beehive: a tap bumps it and stirs the swarm, or, while the hunter is exposed,
// sends the swarm at him and takes away his reach.
class Panal : public SceneComponent {
public:
    COMPONENT_TYPE(Panal)
    Ref<Cazador> cazador;
    Ref<ParamAnimator> animator;
    float clickWait = 1;
    Ref<SceneObject> bearCatcher;
    Ref<Bees> bees;

    void Update() override;
    void OnTapped() override;

private:
    float _cooldown = 0;
};
