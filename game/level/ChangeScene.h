#pragma once
#include "engine/scene/Engine.h"
#include "game/core/CheckpointOwner.h"

class Cinematic;

// The trigger zone at a screen's edge: glides the camera to the next screen, starts the
// transition cinematic and makes this screen's checkpoint the bear's.
class ChangeScene : public SceneComponent {
public:
    COMPONENT_TYPE(ChangeScene)
    float transitionTime = 2;
    Ref<SceneObject> targetCamera;
    bool pass = false;
    Ref<Cinematic> transition;
    CheckpointOwner checkpoint;

    void OnCreate() override;
    void OnTriggerEnter(const Contact& contact) override;
    Sequence _CameraTransition();
};
