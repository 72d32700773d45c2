#include "engine/canvas/UIMask.h"

namespace {
// Mask ids of controls sit above the small ids other renderers may pick by hand.
constexpr int kControlMaskBase = 1 << 20;
}  // namespace

REGISTER_COMPONENT(UIMask, SceneComponent) {
    t.Field("showMaskGraphic", &UIMask::showMaskGraphic);
}

int UIMask::MaskId() const {
    return kControlMaskBase + static_cast<int>(SlotIndex());
}
