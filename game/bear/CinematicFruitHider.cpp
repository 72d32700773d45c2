#include "game/bear/CinematicFruitHider.h"

REGISTER_COMPONENT(CinematicFruitHider, SceneComponent) {
    t.Field("blocker", &CinematicFruitHider::blocker);
    t.Field("fruit", &CinematicFruitHider::fruit);
}

void CinematicFruitHider::Update() {
    fruit->SetActive(!blocker->ActiveSelf());
}
