#pragma once
#include "engine/scene/Engine.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"

class ParamAnimator;

// Base of every scripted scene. Every cinematic raises `onStart` when it begins; most
// raise `onFinish` when they end. Both lists outlive scene loads.
class Cinematic : public SceneComponent {
public:
    COMPONENT_TYPE(Cinematic)
    static inline CallbackList<> onFinish;
    static inline CallbackList<> onStart;
    Ref<ParamAnimator> franjas;

    static void TriggerStart();
    static void TriggerEnd();
    virtual void Execute(BearControl* control);

protected:
    // Trace this cinematic's start or finish, then raise it on the shared lists.
    void RaiseStart();
    void RaiseFinish();
    // Brings the letterbox bars in (true) or out (false).
    void SetBars(bool in);
    // Walks the bear to `target` and runs `arrive` when it gets there. A walk ends only
    // through `onArrive`, which needs a walk to start, so a bear already within reach of
    // `target` (in x) arrives at once instead of leaving the scene waiting for good.
    template <class C>
    void WalkBearTo(BearControl* bear, SceneObject* target, void (C::*arrive)()) {
        C* self = static_cast<C*>(this);
        WalkTowards* walk = bear->walk.Get();
        walk->SetEnabled(true);
        walk->target = target;
        walk->onArrive.Add(self, arrive);
        if (AlreadyThere(bear, target)) (self->*arrive)();
    }
    static bool AlreadyThere(BearControl* bear, SceneObject* target);
};
