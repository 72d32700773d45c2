/*
 * Activates the object in the required ui field when the component is created.
 */
#include "game/ui/UIGuard.h"

REGISTER_COMPONENT(UIGuard, SceneComponent) {
    t.Field("ui", &UIGuard::ui).Required();
}

void UIGuard::OnCreate() {
    ui->SetActive(true);
}
