#pragma once
#include "engine/scene/Engine.h"

class BearControl;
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
    // A walk ends only through `onArrive`, which needs a walk to start: a bear already
    // within reach of `target` (in x) would leave the scene waiting for good.
    static bool AlreadyThere(BearControl* bear, SceneObject* target);
};
