#pragma once
#include "engine/scene/Engine.h"

class AnchoredRect;

// Keeps a world-space object over a rectangle of the on-screen panel, so that world-drawn
// pieces can sit on a control.
class LagartijasScreenToUI : public SceneComponent {
public:
    COMPONENT_TYPE(LagartijasScreenToUI)
    Ref<SceneObject> lagartijas;
    Ref<AnchoredRect> canvasPos;

    void Update() override;
};
