/*
 * Writes the fruit's state afresh on every update, so switching the blocker off shows it again.
 */
#include "game/bear/CinematicFruitHider.h"

REGISTER_COMPONENT(CinematicFruitHider, SceneComponent) {
    t.Field("blocker", &CinematicFruitHider::blocker).Required();
    t.Field("fruit", &CinematicFruitHider::fruit).Required();
}

void CinematicFruitHider::Update() {
    fruit->SetActive(!blocker->ActiveSelf());
}
