#pragma once
#include "engine/scene/Engine.h"

class ParamAnimator;

// The area in a cave's mouth: the bear walking in fades the cave's overlay out (or back
// in), once.
class CaveFader : public SceneComponent {
public:
    COMPONENT_TYPE(CaveFader)
    Ref<ParamAnimator> cave;
    bool fades = true;

    void OnTriggerEnter(const Contact& contact) override;
};
