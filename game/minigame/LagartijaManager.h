#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class LagartijaWalkCycle;

// The minigame's row of lizards, dropped one by one: by each missed food item, or by
// the Space key.
class LagartijaManager : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijaManager)
    // The lizards still to drop; a dropped one's slot is empty.
    std::vector<Ref<LagartijaWalkCycle>> lagartijas;

    void Start() override;
    void Update() override;
    // Drops the next lizard that has not dropped yet and lets go of it; nothing once all have.
    void Fall();

private:
    int _current = 0;
};
