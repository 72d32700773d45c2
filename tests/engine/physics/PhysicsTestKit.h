/*
 * Gives the physics tests a recorder for contact callbacks and short helpers to build objects, add
 * boxes and advance frames. The recorder appends one string per callback in the order received, so
 * tests can check order as well as number.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

// Records the contacts its object receives as "enter:Tag", "trigger:Tag", "stay:Tag",
// "exit:Tag".
class ContactLog : public SceneComponent {
public:
    COMPONENT_TYPE(ContactLog)
    std::vector<std::string> events;
    void OnTriggerEnter(const Contact& c) override { Add("trigger", c); }
    void OnCollisionEnter(const Contact& c) override { Add("enter", c); }
    void OnCollisionStay(const Contact& c) override { Add("stay", c); }
    void OnCollisionExit(const Contact& c) override { Add("exit", c); }
    int Count(const std::string& e) const;
    void Clear() { events.clear(); }

private:
    void Add(const char* kind, const Contact& c);
};

inline SceneObject* MakeObject(Engine& engine, const std::string& name, Vec2 pos,
                               const std::string& tag = "Untagged") {
    SceneObject* o = engine.CreateObject(name);
    o->tag = tag;
    o->SetPosition(Vec3(pos));
    return o;
}

// Size and trigger flag are set after the component is added, so they count on the shape being
// built from the fields later. The returned pointer lets a test switch the collider off and on.
inline BoxCollider2D* AddBox(SceneObject* o, Vec2 size, bool trigger = false) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

inline void RunFrames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
}
