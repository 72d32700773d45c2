#pragma once
#include "engine/scene/Engine.h"

class LagartijaWalkTowards;
class ParamAnimator;

// A hidden lizard's eyes, blinking in the dark now and then as a hint.
class LagartijaBlink : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaBlink)
    Ref<ParamAnimator> animator;
    Ref<LagartijaWalkTowards> lagartija;

    void Start() override;

private:
    Sequence _Blink();
};
