#pragma once
#include "engine/scene/Engine.h"

class Speaker;

// The snake's hiss; fades to silence (the speaker plays on at volume 0).
class Hiss : public SceneComponent {
public:
    COMPONENT_TYPE(Hiss)
    Ref<Speaker> speaker;
    float time = 1;

    // Starts the fade on this component, so that it outlives whoever asked for it.
    void STFU();
    Sequence _STFU();
};
