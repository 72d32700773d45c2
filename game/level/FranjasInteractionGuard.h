#pragma once
#include "engine/scene/Engine.h"

class BearControl;
class ParamAnimator;

// Keeps taps on scenery from acting while the letterbox bars are in (and for a second
// after they go out) or while the bear is in a scene or a jump.
class FranjasInteractionGuard : public SceneComponent {
public:
    COMPONENT_TYPE(FranjasInteractionGuard)
    static inline Ref<BearControl> bear;
    static inline Ref<FranjasInteractionGuard> instance;
    Ref<ParamAnimator> anim;
    Ref<SceneObject> guard;

    static bool IsBlocked();

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    Sequence _TurnOff();
    SequenceHandle _turnOff;
};
