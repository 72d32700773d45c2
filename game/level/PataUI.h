#pragma once
#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Engine.h"

// The paw transition that closes over the bear at a restart and opens from it after.
class PataUI : public SceneComponent {
public:
    COMPONENT_TYPE(PataUI)
    Ref<SceneObject> bear;
    Ref<AnchoredRect> pawAnchor;
    Ref<Canvas> parentCanvas;

    // Centres the paw on the bear's current screen position.
    void GetReady();
    // The one paw of the loaded scenes, active or not.
    static PataUI* Find();
    // Shows the paw over the bear and sets `trigger` ("in" closes, "out" opens) on its
    // first animator.
    void Play(const std::string& trigger);
};
