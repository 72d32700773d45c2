/*
 * Keeps the thread's lower end on the spider each frame, and on Break plays the decoy's break
 * animation, hides the spider and tells the manager.
 */
#include "game/props/SpiderwebString.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/render/LineRenderer.h"
#include "game/props/CreepySpider.h"

REGISTER_COMPONENT(SpiderwebString, SceneComponent) {
    t.Field("line", &SpiderwebString::line).Required();
    t.Field("spider", &SpiderwebString::spider).Required();
    t.Field("decoyTarget", &SpiderwebString::decoyTarget).Required();
    t.Field("manager", &SpiderwebString::manager).Required();
    t.Method("Break", &SpiderwebString::Break);
}

void SpiderwebString::Update() {
    // The end point is an offset from this object: a spider at (2, 1) under a thread at (2, 5)
    // gives (0, -4).
    line->SetPosition(1, spider->LocalPosition() - Object()->LocalPosition());
}

void SpiderwebString::Break() {
    // When the spider is the decoy itself, there is nothing to swap and the manager is not told.
    if (spider.Get() == decoyTarget->Object()) return;
    decoyTarget->SetTrigger("break");
    if (auto* shown = spider->GetComponentInChildren<Drawable>()) shown->visible = false;
    manager->Break();
}
