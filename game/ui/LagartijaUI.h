#pragma once
#include "engine/scene/Engine.h"

class ParamAnimator;

// One slot of the secrets panel: shows whether its lizard was found.
class LagartijaUI : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaUI)
    Ref<ParamAnimator> anim;
    bool acquired = false;

    void Acquire();
};
