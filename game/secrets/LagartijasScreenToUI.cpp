/*
 * Finds the middle of a canvas rectangle on the screen each frame and moves the world object
 * there.
 */
#include "game/secrets/LagartijasScreenToUI.h"

#include "engine/canvas/AnchoredRect.h"
#include "engine/render/Camera.h"

REGISTER_COMPONENT(LagartijasScreenToUI, SceneComponent) {
    t.Field("lagartijas", &LagartijasScreenToUI::lagartijas).Required();
    t.Field("canvasPos", &LagartijasScreenToUI::canvasPos).Required();
}

void LagartijasScreenToUI::Update() {
    Vec2 centre;
    for (Vec2 corner : canvasPos->GetScreenCorners()) centre = centre + corner;
    // The mean of the four corners: (100, 100) to (300, 200) gives (200, 150).
    centre = centre * 0.25f;
    Vec3 world = ScreenToWorldMain(centre);
    lagartijas->SetPosition(Vec3(world.x, world.y, 0));
}
