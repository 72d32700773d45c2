#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/SceneComponent.h"

class b2DistanceJoint;
class Body2D;

// A spring from this object's Body2D to `connectedBody`, or to the world point
// `connectedAnchor` when none is set. It pulls towards `distance`, which may change at any
// time; a `frequency` of 0 holds the distance rigidly; `maxDistance` above 0 caps the
// stretch like a rope.
class SpringJoint2D : public SceneComponent {
public:
    COMPONENT_TYPE(SpringJoint2D)
    ~SpringJoint2D() override;

    Ref<Body2D> connectedBody;
    Vec2 anchor;           // on this body, in its frame
    Vec2 connectedAnchor;  // on the connected body, or in the world
    float distance = 1;
    float frequency = 1;  // hertz
    float dampingRatio = 0;
    float maxDistance = 0;

    void SetDistance(float d);
    b2DistanceJoint* Joint() const { return _joint; }
    // Stiffness follows the bodies' current masses (a body may have turned dynamic).
    void Tune();
    // Box2D or the world destroyed the joint.
    void JointLost() { _joint = nullptr; }

    // Creates the joint if it is due (called by the world).
    void Build();

    void OnEnable() override;
    void OnDisable() override { DestroyJoint(); }
    void OnDestroy() override { DestroyJoint(); }

private:
    void CreateJoint();
    void DestroyJoint();
    void ApplyLengths();

    b2DistanceJoint* _joint = nullptr;
};
