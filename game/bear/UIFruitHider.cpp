/*
 * Deactivates the fruit through a method registered by name; nothing here reactivates it.
 */
#include "game/bear/UIFruitHider.h"

REGISTER_COMPONENT(UIFruitHider, SceneComponent) {
    t.Field("fruit", &UIFruitHider::fruit);
    t.Method("DisableFruit", &UIFruitHider::DisableFruit);
}

void UIFruitHider::DisableFruit() {
    fruit->SetActive(false);
}
