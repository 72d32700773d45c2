#include "game/ui/UIGuard.h"

#include "engine/platform/Trace.h"

REGISTER_COMPONENT(UIGuard, SceneComponent) {
    t.Field("ui", &UIGuard::ui);
}

void UIGuard::OnCreate() {
    if (ui)
        ui->SetActive(true);
    else
        Log(Object()->name + ": UIGuard has no ui");
}
