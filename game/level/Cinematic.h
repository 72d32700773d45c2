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
};
