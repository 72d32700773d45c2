#pragma once
#include "engine/scene/Engine.h"

class Hiss;

// A zone at the snake screen's edge: the first collider that enters fades the hiss out.
class STFUOnSceneChange : public SceneComponent {
public:
    COMPONENT_TYPE(STFUOnSceneChange)
    Ref<Hiss> sound;

    void OnTriggerEnter(const Contact& contact) override;

private:
    bool _pass = false;
};
