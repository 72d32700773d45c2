#include "engine/canvas/UIGraphic.h"

#include "engine/canvas/UIMask.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIGraphic, SceneComponent) {
    t.Field("color", &UIGraphic::color);
    t.Field("raycastTarget", &UIGraphic::raycastTarget);
}

void UIGraphic::PlaceLast(DrawList& list, const ControlDraw& at) const {
    DrawItem& item = list.Items().back();
    item.screenSpace = true;
    item.order = at.order;
    if (!at.mask) return;
    item.maskId = at.mask->MaskId();
    item.maskRole = RoleUnderMask();
    if (item.maskRole != MaskRole::Hole || !at.mask->showMaskGraphic) return;
    // The shape drawn as well: a plain copy, put before the hole. (Adding may move the
    // items, so the hole is looked up again after it.)
    DrawItem& shown = list.Add();
    std::span<DrawItem> items = list.Items();
    DrawItem& hole = items[items.size() - 2];
    shown = hole;
    shown.maskRole = MaskRole::None;
    std::swap(shown, hole);
}
