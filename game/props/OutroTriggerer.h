#pragma once
#include "engine/scene/Engine.h"

class FinalBear;
class FinalCinematic;
class OutroSound;
class ParamAnimator;
class UI;

// The ending's trigger, woken by the hunter's sting: the bear walking in starts the
// fade, under which the view, the scenery and the music change to the outro's.
class OutroTriggerer : public SceneComponent {
public:
    COMPONENT_TYPE(OutroTriggerer)
    Ref<FinalBear> bear;
    Ref<SceneObject> mainCamera;
    Ref<SceneObject> outroCamera;
    Ref<SceneObject> outro;
    Ref<ParamAnimator> fade;
    Ref<FinalCinematic> cinematic;
    Ref<ParamAnimator> fruitUI;
    Ref<OutroSound> sound;
    Ref<UI> ui;
    Ref<SceneObject> outroUI;

    void OnTriggerEnter(const Contact& contact) override;
    void SwapCameras();
    void ExecuteOutro();
    // The footsteps silenced for the outro belong to this story: whatever scene comes
    // next (the main menu, a new story) hears them again.
    void OnDestroy() override;

private:
    bool _blocked = false;
    bool _silencedSteps = false;
};

// On the fade's animated object: passes the fade animation's events to the trigger.
class OutroTriggererAnimComunication : public SceneComponent {
public:
    COMPONENT_TYPE(OutroTriggererAnimComunication)
    Ref<OutroTriggerer> triggerer;

    void SwapCameras();
    void ExecuteOutro();
};
