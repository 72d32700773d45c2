#pragma once
#include <functional>
#include <string>

#include "engine/foundation/Entity.h"
#include "engine/reflect/Registry.h"
#include "engine/seq/Sequence.h"

class SceneObject;
class Scene;

// What a contact handler learns about the other side.
struct Contact {
    SceneObject* other = nullptr;
    SceneComponent* otherCollider = nullptr;
    const std::string& OtherTag() const;
};

// Declares a component type's name inside its class.
#define COMPONENT_TYPE(T)                            \
    static const char* TypeName() {                  \
        return #T;                                   \
    }                                                \
    const char* ComponentTypeName() const override { \
        return #T;                                   \
    }                                                \
    const TypeInfo* Type() const override {          \
        return Registry::InfoOf<T>();                \
    }

// A behaviour attached to a SceneObject. Hooks run in the order the frame dispatcher
// gives; Update, FixedUpdate, LateUpdate and AdvanceAnimation are only called for
// components that override them.
class SceneComponent : public Entity {
public:
    static const char* TypeName() { return "SceneComponent"; }
    virtual const char* ComponentTypeName() const { return "SceneComponent"; }
    // The registered type; null for a class that is not registered.
    virtual const TypeInfo* Type() const { return Registry::InfoOf<SceneComponent>(); }

    SceneObject* Object() const { return _object; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }
    // Alive, started, enabled and on an active object.
    bool Runnable() const { return _runnable; }

    void StartSequence(Sequence seq);
    void StopSequences();

    template <class T>
    T* GetComponent() const;

    // References the component holds outside its registered fields (callback lists inside
    // members), so that destroyed objects holding only each other can be freed.
    virtual void VisitHeldReferences(const std::function<void(const RefBase&)>&) const {}

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void AdvanceAnimation(float dt);
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}
    virtual void OnPressed() {}
    virtual void OnTapped() {}

private:
    friend class SceneObject;
    friend class Engine;
    enum Hook : uint8_t { kUpdate = 1, kFixed = 2, kLate = 4, kAnimation = 8 };
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _pendingDestroy = false;
    uint8_t _hooks = kUpdate | kFixed | kLate | kAnimation;  // cleared by the base hooks
    bool _listed = false;
    bool _runnable = false;
    void RefreshRunnable();
};
