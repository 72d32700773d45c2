#pragma once
#include "engine/scene/SceneComponent.h"

// A marker the scene puts on on-screen objects; it does nothing itself.
class UITransformGuard : public SceneComponent {
public:
    COMPONENT_TYPE(UITransformGuard)
};
