#pragma once
#include "engine/scene/Engine.h"

class Speaker;

// The outro music, faded in from silence.
class OutroSound : public SceneComponent {
public:
    COMPONENT_TYPE(OutroSound)
    float fadingTime = 3;
    Ref<Speaker> speaker;

    void FadeIn();
    Sequence _FadeIn();
};
