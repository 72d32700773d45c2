#pragma once
#include "engine/canvas/UIImage.h"

// An image drawn only outside the mask above it: a full-screen black image under a
// paw-shaped mask leaves a paw-shaped hole.
class InvertedMaskImage : public UIImage {
public:
    COMPONENT_TYPE(InvertedMaskImage)

protected:
    MaskRole RoleUnderMask() const override { return MaskRole::OutsideHoles; }
};
