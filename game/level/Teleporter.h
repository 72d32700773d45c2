#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class ChangeScene;

// Testing aid: number keys 1 to 5 restart the level at the checkpoints of the screen
// changes, in order.
class Teleporter : public SceneComponent {
public:
    COMPONENT_TYPE(Teleporter)
    std::vector<Ref<ChangeScene>> scenes;

    void Update() override;
    void Teleport(int index);
};
