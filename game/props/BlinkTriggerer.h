#pragma once
#include "engine/scene/Engine.h"

class ParamAnimator;

// A zone on the path: the bear walking in makes a hidden lizard's eyes blink once.
class BlinkTriggerer : public SceneComponent {
public:
    COMPONENT_TYPE(BlinkTriggerer)
    Ref<ParamAnimator> lagartija;

    void OnTriggerEnter(const Contact& contact) override;
};
