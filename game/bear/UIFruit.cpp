#include "game/bear/UIFruit.h"

#include "engine/canvas/UIImage.h"
#include "game/bear/DragObject.h"

REGISTER_COMPONENT(UIFruit, SceneComponent) {
    t.Field("gameFruit", &UIFruit::gameFruit);
    t.Field("buttonFruit", &UIFruit::buttonFruit);
    t.Method("StartDragging", &UIFruit::StartDragging);
    t.Method("StopDragging", &UIFruit::StopDragging);
}

void UIFruit::StartDragging() {
    buttonFruit->Object()->SetActive(false);
    gameFruit->StartDragging();
    gameFruit->uiFruit = this;
    // The handle jumps under the finger and the follow test runs in this very frame; a
    // press that is already over ends the drag here.
    gameFruit->Update();
}

void UIFruit::StopDragging() {
    buttonFruit->Object()->SetActive(true);
}
