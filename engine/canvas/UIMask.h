#pragma once
#include "engine/scene/SceneComponent.h"

// Makes the plain images on its object and below it a mask shape (a paw: the pad and the
// toes). Inverted-mask images below it are drawn only outside that shape. The shape
// itself is shown only with `showMaskGraphic`.
class UIMask : public SceneComponent {
public:
    COMPONENT_TYPE(UIMask)
    bool showMaskGraphic = false;

    // The draw-list mask id of this mask (unique among live masks).
    int MaskId() const;
};
