/*
 * Hooks the rig's `UpdateLocal` callback to set one bone's local rotation from the fruit's local
 * height, leaving the bone alone when it is missing, in cinematics or without a drag.
 */
#include "game/bear/BearHead.h"

#include "engine/physics/Body2D.h"
#include "engine/platform/Trace.h"
#include "engine/rig/RigAnimation.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"

REGISTER_COMPONENT(BearHead, SceneComponent) {
    t.Field("boneName", &BearHead::boneName);
    t.Field("targetPosition", &BearHead::targetPosition);
    t.Field("rot", &BearHead::rot);
    t.Field("animator", &BearHead::animator).Required();
    t.Field("bear", &BearHead::bear).Required();
}

void BearHead::Start() {
    bone = animator->FindBone(boneName);
    if (!bone) Log("BearHead: the rig has no bone \"" + boneName + "\"");
    animator->UpdateLocal.Add(this, &BearHead::HandleLocalPose);
}

void BearHead::HandleLocalPose(RigAnimation*) {
    if (!bone || bear->inCinematic || !bear->fruta->dragging) return;
    AnimationEntry* current = animator->State()->GetCurrent(0);
    bool seated = current && current->name == "sit";
    float y = bear->fruta->fruit->Object()->LocalPosition().y;
    // A seated bear starts 20 degrees lower: at height 0.5 it gets -7, otherwise 13. Having no
    // current animation counts as not seated.
    rot = (seated ? -10.0f : 10.0f) + 6 * y;
    bone->SetLocalRotation(rot);
}
