/*
 * Hands the level over from the leaf pit to the spider scene in one guarded call, reachable by its
 * registered name.
 */
#include "game/cinematics/SpiderToBear.h"

#include "engine/physics/Collider2D.h"
#include "game/cinematics/SpiderOnTheBack.h"
#include "game/level/ChangeScene.h"

REGISTER_COMPONENT(SpiderToBear, SceneComponent) {
    t.Field("bear", &SpiderToBear::bear).Required();
    t.Field("cinematic", &SpiderToBear::cinematic).Required();
    t.Field("blocked", &SpiderToBear::blocked);
    t.Field("leavesTrap", &SpiderToBear::leavesTrap).Required();
    t.Field("sceneChanger", &SpiderToBear::sceneChanger).Required();
    t.Method("Execute", &SpiderToBear::Execute);
}

void SpiderToBear::Execute() {
    if (blocked) return;
    // ChangeScene ignores contacts while `pass` is true, so false is what lets the bear through.
    sceneChanger->pass = false;
    leavesTrap->SetEnabled(false);
    cinematic->Execute(nullptr);
    blocked = true;
}
