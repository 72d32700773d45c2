#pragma once
#include "engine/scene/SceneObject.h"

// Sets one world coordinate of a transform, keeping the others.
struct Util {
    static void SetPosX(SceneObject* t, float x) {
        Vec3 p = t->Position();
        t->SetPosition(Vec3(x, p.y, p.z));
    }
    static void SetPosY(SceneObject* t, float y) {
        Vec3 p = t->Position();
        t->SetPosition(Vec3(p.x, y, p.z));
    }
};
