#pragma once
#include "engine/scene/Engine.h"

// Marks the collider ahead of the bear whose meeting with a jump trigger makes it jump.
class JumpTriggerer : public SceneComponent {
public:
    COMPONENT_TYPE(JumpTriggerer)
};
