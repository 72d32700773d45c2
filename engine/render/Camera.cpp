/*
 * Registers the camera's fields and turns its object's transform into a CameraView, which does the
 * conversions between world and screen. The view is rebuilt on each call, so it follows changes to
 * the object at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/scene/Engine.h"

REGISTER_COMPONENT(Camera, SceneComponent) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("isMain", &Camera::isMain);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    return Engine::Get().FindObjectOfType<Camera>(
        [](Camera* c) { return c->Enabled() && (c->isMain || c->Object()->tag == "MainCamera"); });
}

CameraView Camera::View() const {
    CameraView v;
    v.position = Object()->Position().XY();
    // A tilt about x or y (a camera shake) moves where the view meets the z = 0 plane.
    Vec3 tilt = Object()->LocalRotation() * (3.14159265f / 180.0f);
    // At z = -10, a y tilt of 5 degrees moves the view's centre by 10 * tan(5 degrees) = 0.87 in
    // x; the distance is unsigned, so z = 10 gives the same.
    float distance = std::fabs(Object()->Position().z);
    v.position.x += distance * std::tan(tilt.y);
    v.position.y -= distance * std::tan(tilt.x);
    v.rotation = Object()->RotationZ();
    v.orthographicSize = orthographicSize;
    return v;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return View().WorldToScreen(world.XY());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 w = View().ScreenToWorld(screen);
    return {w.x, w.y, Object()->Position().z};
}

CameraView MainView() {
    Camera* main = Camera::Main();
    return main ? main->View() : CameraView{};
}

Vec2 WorldToScreenMain(Vec3 world) {
    return MainView().WorldToScreen(world.XY());
}

Vec3 ScreenToWorldMain(Vec2 screen) {
    Camera* main = Camera::Main();
    return main ? main->ScreenToWorld(screen) : Vec3(CameraView{}.ScreenToWorld(screen));
}
