#pragma once
#include "engine/scene/Engine.h"

class Speaker;

// The birds' ambience, kept across scene loads: a restart's fresh birds object gives way
// to the one already singing.
class Birds : public SceneComponent {
public:
    COMPONENT_TYPE(Birds)
    static inline Ref<Birds> instance;
    Ref<Speaker> speaker;

    void Start() override;
};
