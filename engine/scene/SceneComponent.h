#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/foundation/CallbackList.h"
#include "engine/foundation/Entity.h"
#include "engine/reflect/Registry.h"
#include "engine/seq/SequenceScheduler.h"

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

// A behaviour attached to a SceneObject.
//
// The engine calls the hooks below; each says when it runs in the frame (the order of the
// frame is Engine::RunFrame's), in what order among components, and what it may do.
// Common to all of them:
// - Among components, hooks run in creation order (the order objects were loaded or
//   created, then the order of components on the object).
// - Any hook may destroy objects: they leave at the end of this frame, so the rest of the
//   frame's hooks still reach them; then OnDisable and OnDestroy run, their sequences end
//   and no further hook, contact or tap arrives.
// - Any hook may create objects (Instantiate, CreateObject): their OnCreate and OnEnable
//   run at once, inside the caller; Start runs at the next start pass (this frame's if the
//   creating hook runs before the per-frame pass, otherwise the next frame's), and no
//   per-frame hook reaches them before their Start.
// - Any hook may ask for a scene load: the scene is replaced at the end of the frame, after
//   every hook of this frame has run.
// - Any hook may start a sequence: its first step runs at once, inside the hook; later
//   steps run in the sequence pass (after the per-frame hooks), in the order the
//   sequences were started.
// Update, FixedUpdate, LateUpdate and AdvanceAnimation reach only the component types that
// override them (known when the component is built); an override that also calls the
// base's stays subscribed.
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

    // Runs the sequence's first step now; the handle stops that one sequence or tells
    // whether it still runs.
    SequenceHandle StartSequence(Sequence seq);
    void StopSequences();

    template <class T>
    T* GetComponent() const;

    // Adds the pair to a list for as long as this component lives: the engine takes it
    // out when the component goes (after OnDestroy). For lists that outlive the
    // component, such as process-wide ones.
    template <class T, class... Args>
    void Subscribe(CallbackList<Args...>& list, void (T::*method)(Args...)) {
        if (!_subscriptions) _subscriptions = std::make_unique<std::vector<CallbackConnection>>();
        _subscriptions->push_back(list.Connect(static_cast<T*>(this), method));
    }

    // References the component holds outside its registered fields (callback lists inside
    // members), so that destroyed objects holding only each other can be freed.
    virtual void VisitHeldReferences(const std::function<void(const RefBase&)>&) const {}

    // ---- lifecycle ----
    // Once, when the component's object first becomes active in a scene (at install for a
    // loaded scene, once every object and field is set; at once for code-made ones).
    virtual void OnCreate() {}
    // After OnCreate, and whenever the component or its object is switched back on.
    virtual void OnEnable() {}
    // When the component or its object is switched off, and before OnDestroy. Switching
    // the object off also ends the sequences of its components; disabling only the
    // component does not.
    virtual void OnDisable() {}
    // Once, before the first per-frame hook, in the start pass at the beginning of the
    // per-frame pass of the first frame in which the component is enabled and active.
    virtual void Start() {}
    // At the end of the frame of the Destroy (or when its scene unloads), after OnDisable;
    // the component stays readable for references afterwards.
    virtual void OnDestroy() {}

    // ---- frame hooks ----
    // Each frame, after the start pass, for started, enabled, active components.
    virtual void Update() {}
    // Each physics step, before Box2D steps (zero or more times a frame, before taps and
    // Update); Time::DeltaTime() is the fixed step here.
    virtual void FixedUpdate() {}
    // Each frame after the sequence pass: rigs and animators advance by `dt`; their
    // completion, event and pose callbacks run from here.
    virtual void AdvanceAnimation(float dt) { (void)dt; }
    // Each frame after every animation has advanced.
    virtual void LateUpdate() {}

    // ---- contacts ----
    // Delivered after the physics step that found them, never inside Box2D, to every
    // started, enabled component of each side's object. Both sides are looked up again
    // before each call, so a side destroyed or switched off by an earlier handler gets
    // nothing more. Handlers may create and destroy bodies and switch colliders off; the
    // change applies before the next step.
    // A pair with a trigger: OnTriggerEnter on both sides when they start to overlap.
    // There is no trigger stay or exit.
    virtual void OnTriggerEnter(const Contact&) {}
    // Two solid colliders: entry when they start to touch, a stay for every later step
    // while they touch (none in the step of the entry), and an exit when they part or one
    // of them is switched off or goes.
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}

    // ---- pointer ----
    // After the physics steps, before Update: to every started component of the object
    // whose collider is under the pointer when it goes down (not over an on-screen
    // control).
    virtual void OnPressed() {}
    // When the pointer comes up over the same object it went down on.
    virtual void OnTapped() {}

private:
    friend class SceneObject;
    friend class Engine;
    template <class T>
    friend std::unique_ptr<SceneComponent> MakeComponent();
    enum Hook : uint8_t { kUpdate = 1, kFixed = 2, kLate = 4, kAnimation = 8 };
    // The frame hooks T overrides, itself or through a base.
    template <class T>
    static constexpr uint8_t HooksOf() {
        using S = SceneComponent;
        return (std::is_same_v<decltype(&T::Update), void (S::*)()> ? 0 : kUpdate) |
               (std::is_same_v<decltype(&T::FixedUpdate), void (S::*)()> ? 0 : kFixed) |
               (std::is_same_v<decltype(&T::LateUpdate), void (S::*)()> ? 0 : kLate) |
               (std::is_same_v<decltype(&T::AdvanceAnimation), void (S::*)(float)> ? 0
                                                                                    : kAnimation);
    }
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _pendingDestroy = false;
    uint8_t _hooks = 0;
    bool _listed = false;
    bool _runnable = false;
    // Few components subscribe; the others carry only this pointer through every pass.
    std::unique_ptr<std::vector<CallbackConnection>> _subscriptions;
    void RefreshRunnable();
};

template <class T>
std::unique_ptr<SceneComponent> MakeComponent() {
    static_assert(std::is_base_of_v<SceneComponent, T>);
    auto c = std::make_unique<T>();
    c->_hooks = SceneComponent::HooksOf<T>();
    return c;
}
