#include "game/bear/DragObject.h"

#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/bear/UIFruit.h"

REGISTER_COMPONENT(DragObject, SceneComponent) {
    t.Field("moveSpeed", &DragObject::moveSpeed);
    t.Field("following", &DragObject::following);
    t.Field("dragging", &DragObject::dragging);
    t.Field("anchor", &DragObject::anchor);
    t.Field("bear", &DragObject::bear);
    t.Field("distanceToFollow", &DragObject::distanceToFollow);
    t.Field("raycastLayerMask", &DragObject::raycastLayerMask);
    t.Field("uiFruit", &DragObject::uiFruit);
    t.Field("fruit", &DragObject::fruit);
    t.Field("defaultPosition", &DragObject::defaultPosition);
    t.Method("StartDragging", &DragObject::StartDragging);
    t.Method("ForceDrop", &DragObject::ForceDrop);
}

namespace {
// Far outside the level, so that the spring of an idle handle pulls on nothing in view.
const Vec3 kParked(100000, 100000, 100000);
}  // namespace

void DragObject::Start() {
    following = false;
    dragging = false;
}

void DragObject::FollowPointer() {
    Vec3 origin = ScreenToWorldMain(Engine::Get().GetInput().PointerPosition());
    Vec3 hit;
    if (PhysicsWorld::Get().Raycast3D(origin, Vec3(0, 0, 1), raycastLayerMask, hit))
        Object()->SetPosition(hit);
}

void DragObject::RestFruit() {
    fruit->SetPosition(defaultPosition->Position().XY());
}

void DragObject::StartDragging() {
    FollowPointer();
    fruit->MakeDynamic();
    RestFruit();
    fruit->SetVelocity(Vec2(0, 0));
    dragging = true;
}

void DragObject::Update() {
    if (!dragging) return;
    if (!Engine::Get().GetInput().PointerHeld()) {
        ForceDrop();
        return;
    }
    FollowPointer();
    float distance = Vec2::Distance(bear->Position().XY(), Object()->Position().XY());
    if (distance < distanceToFollow) following = true;
}

void DragObject::ForceDrop() {
    Object()->SetPosition(kParked);
    following = false;
    dragging = false;
    // A cinematic may drop the fruit before the button ever started a drag.
    if (uiFruit) uiFruit->StopDragging();
    fruit->MakeKinematic();
    RestFruit();
    // A kinematic body keeps moving at the speed the spring gave it: it must rest.
    fruit->SetVelocity(Vec2(0, 0));
}
