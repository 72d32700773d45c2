#pragma once
#include <memory>

#include "engine/math/Vec.h"
#include "engine/physics/detail/BodyLink.h"
#include "engine/scene/SceneComponent.h"

class Body2D;
class b2Fixture;
class b2Shape;

// A collider's Box2D shape, made in the small blocks (Box2D copies it into the fixture,
// so a steady frame that builds colliders costs no heap trip).
struct ShapeDelete {
    std::size_t size;
    void operator()(b2Shape* shape) const;
};
using ShapePtr = std::unique_ptr<b2Shape, ShapeDelete>;

// Turns a collider's local points into the frame of the body that carries it.
class ShapeFrame {
public:
    ShapeFrame(SceneObject* collider, SceneObject* body);
    Vec2 Point(Vec2 local) const;
    float Radius(float local) const;

private:
    SceneObject* _collider;
    Vec2 _bodyPosition;
    float _cos, _sin;
};

// Base of the 2D colliders. A collider joins the nearest Body2D on its object or above
// it; with none it gets a body of its own. Switching it off stops its contacts and ray
// hits at once, and keeps ongoing contacts alive if it is switched on again before the
// next step (the ray feelers switch their owner's collider off around each cast).
class Collider2D : public SceneComponent {
public:
    // Why a shape cannot be made: the field at fault and what is wrong with it.
    struct ShapeProblem {
        const char* field = "";
        std::string message;
    };
    // The loaded scene's check: the shape as the scene places it.
    static void CheckShape(Collider2D& c, const ContentReport& report);

    COMPONENT_TYPE(Collider2D)
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;

    // True while it takes part in contacts, ray casts and picking.
    bool Collides() const;
    b2Fixture* Fixture() const { return _fixture; }
    // True if it sits on a body of its own because no Body2D is above it.
    bool Implicit() const { return _own != nullptr; }
    // Builds the shape again from the current fields and transform.
    void Rebuild();
    // Creates the fixture if it is due (called by the world).
    void Build();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Makes the shape in the body's frame; null, with `why`, if the fields can't. Scenes
    // are checked with it when they load, so only shapes set up in code fail later.
    virtual ShapePtr MakeShape(const ShapeFrame& frame, ShapeProblem& why) const = 0;
    // Names this collider in content errors.
    std::string Describe(const char* field) const;

private:
    friend class Body2D;
    void Attach();
    void Detach();
    void ApplyFilter();

    b2Fixture* _fixture = nullptr;
    Body2D* _host = nullptr;
    std::unique_ptr<BodyLink> _own;  // the implicit body when no Body2D is above
};
