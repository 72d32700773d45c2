#pragma once
#include <vector>

#include "engine/scene/Engine.h"

// A zone that, the first time the bear enters it, moves its targets to the bear's height.
class Adjust : public SceneComponent {
public:
    COMPONENT_TYPE(Adjust)
    std::vector<Ref<SceneObject>> targets;

    void OnTriggerEnter(const Contact& contact) override;

private:
    bool _blocked = false;
};
