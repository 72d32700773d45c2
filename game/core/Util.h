#pragma once
#include <cmath>

#include "engine/math/Vec.h"
#include "engine/scene/SceneObject.h"

struct Util {
    // Sets one world coordinate of a transform, keeping the others.
    static void SetPosX(SceneObject* t, float x) {
        Vec3 p = t->Position();
        t->SetPosition(Vec3(x, p.y, p.z));
    }
    static void SetPosY(SceneObject* t, float y) {
        Vec3 p = t->Position();
        t->SetPosition(Vec3(p.x, y, p.z));
    }
    // Moves a walker towards `target` by at most `maxDistance` and turns its up axis along
    // the way still to go, head first in the screen plane. Returns that distance.
    static float StepTowards(SceneObject* t, Vec3 target, float maxDistance) {
        t->SetPosition(Mathf::MoveTowards(t->Position(), target, maxDistance));
        Vec3 d = target - t->Position();
        float length = Vec2(d.x, d.y).Length();
        if (length > 0)
            t->SetRotationZ(std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI) - 90.0f);
        return length;
    }
};
