#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/scene/SceneComponent.h"

class b2Body;
class Collider2D;

enum class BodyType { Static, Kinematic, Dynamic };

// A rigid body for its object and the colliders on it and below it. Its fields are read
// again before every step, so code may set them at any time.
class Body2D : public SceneComponent {
public:
    COMPONENT_TYPE(Body2D)
    ~Body2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;
    float angularDamping = 0;

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    BodyType GetBodyType() const { return bodyType; }
    void SetBodyType(BodyType type);
    void MakeDynamic() { SetBodyType(BodyType::Dynamic); }
    void MakeKinematic() { SetBodyType(BodyType::Kinematic); }
    Vec2 Position() const;
    // Teleports the object and the body together.
    void SetPosition(Vec2 p);

    // Creates the body now if it does not exist yet (colliders and joints need it).
    b2Body* EnsureBody();
    b2Body* B2Body() const { return _link.Body(); }
    // Copies the fields to the body; called before each step.
    void ApplySettings();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    void AddCollider(Collider2D* c) { _colliders.push_back(c); }
    void RemoveCollider(Collider2D* c);
    void DestroyBody();
    void AdoptImplicitColliders();

    BodyLink _link;
    BlockVector<Collider2D*> _colliders;
};
