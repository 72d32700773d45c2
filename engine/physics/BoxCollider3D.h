#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/SceneComponent.h"

// An axis-aligned box of the small 3D collision set that the camera's pointer ray is cast
// against (the drag surface). Rotation is ignored; scale stretches the box.
class BoxCollider3D : public SceneComponent {
public:
    COMPONENT_TYPE(BoxCollider3D)
    ~BoxCollider3D() override;

    Vec3 center;  // in the object's space
    Vec3 size{1, 1, 1};
    int layer = 0;  // 0 to 31, tested against a ray's layer mask

    // Distance along `direction` (in its units) to where the ray enters the box; negative
    // if it misses or starts inside.
    float Intersect(Vec3 origin, Vec3 direction) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _registered = false;
};
