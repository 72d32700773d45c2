#pragma once
#include "engine/animator/ParamAnimator.h"
#include "engine/scene/SceneComponent.h"

// The logo screen: shows the team's logo, fades it and hands over to the main menu.
class Logos : public SceneComponent {
public:
    COMPONENT_TYPE(Logos)
    Ref<ParamAnimator> anim;

    void Start() override;

private:
    Sequence _FadeThenMenu();
};
