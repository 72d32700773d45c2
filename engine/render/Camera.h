#pragma once
#include <optional>

#include "engine/render/CameraView.h"
#include "engine/scene/SceneComponent.h"

// The orthographic camera on an object: it looks from the object's position, turned by
// the object's z rotation. The main camera is the one marked `isMain` or tagged
// "MainCamera".
class Camera : public SceneComponent {
public:
    COMPONENT_TYPE(Camera)
    float orthographicSize = 5.6f;  // half the view height, world units
    bool isMain = false;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The first active main camera, or null.
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    CameraView View() const;
    // Screen points are logical pixels (1280x720, top left); world points keep the
    // camera's z.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
};

// Conversions through the main camera, or through a camera at the origin when the scene
// has none (so that input scripts and picking still work in bare scenes).
CameraView MainView();
Vec2 WorldToScreenMain(Vec3 world);
Vec3 ScreenToWorldMain(Vec2 screen);
