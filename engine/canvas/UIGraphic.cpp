#include "engine/canvas/UIGraphic.h"

#include "engine/canvas/UIMask.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIGraphic, SceneComponent) {
    t.Field("color", &UIGraphic::color);
    t.Field("raycastTarget", &UIGraphic::raycastTarget);
}

void UIGraphic::AddItem(DrawList& list, DrawItem item, const ControlDraw& at) const {
    item.screenSpace = true;
    item.order = at.order;
    if (!at.mask) {
        list.Add(std::move(item));
        return;
    }
    item.maskId = at.mask->MaskId();
    item.maskRole = RoleUnderMask();
    if (item.maskRole == MaskRole::Hole && at.mask->showMaskGraphic) {
        DrawItem shown = item;
        shown.maskRole = MaskRole::None;
        list.Add(std::move(shown));
    }
    list.Add(std::move(item));
}
