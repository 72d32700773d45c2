#pragma once
#include "engine/scene/Engine.h"

class LineRenderer;

// A string from this object to a target, ending on the target however either moves.
class FishingRodString : public SceneComponent {
public:
    COMPONENT_TYPE(FishingRodString)
    Ref<LineRenderer> line;
    Ref<SceneObject> target;

    void LateUpdate() override;
};
