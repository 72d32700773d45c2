/*
 * Reacts to the player's first contact by running the transition cinematic, starting the camera's
 * glide and giving the bear this checkpoint. The glide runs as its own sequence, so it neither
 * waits for the cinematic nor holds it up. `pass` closes the zone until other code clears it.
 */
#include "game/level/ChangeScene.h"

#include <cmath>

#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "game/bear/BearControl.h"
#include "game/level/Cinematic.h"

REGISTER_COMPONENT(ChangeScene, SceneComponent) {
    t.Field("transitionTime", &ChangeScene::transitionTime);
    t.Field("targetCamera", &ChangeScene::targetCamera).Required();
    t.Field("pass", &ChangeScene::pass);
    t.Field("transition", &ChangeScene::transition);
    t.Field("checkpoint", &ChangeScene::checkpoint);
}

void ChangeScene::OnCreate() {
    // Replaces any camera position set in the scene, so a restart frames the same screen the glide
    // leads to.
    checkpoint.cameraPosition = targetCamera;
}

void ChangeScene::OnTriggerEnter(const Contact& contact) {
    if (pass || contact.OtherTag() != "Player") return;
    TraceLine("screen_change")
        .Str("obj", Object()->name)
        .Str("checkpoint", checkpoint.respawnPoint ? checkpoint.respawnPoint->name : "");
    if (transition)
        transition->Execute(nullptr);
    else
        Log(Object()->name + ": ChangeScene has no transition");
    pass = true;
    StartSequence(_CameraTransition());
    if (auto* bear = contact.other->GetComponent<BearControl>())
        bear->UseCheckpoint(checkpoint, this);
}

Sequence ChangeScene::_CameraTransition() {
    Ref<Camera> main = Camera::Main();
    if (!main) {
        Log(Object()->name + ": ChangeScene found no main camera");
        co_return;
    }
    // A marker without a camera of its own leaves the zoom as it is.
    Ref<Camera> target = targetCamera->GetComponent<Camera>();
    float initialSize = main->OrthographicSize();
    // SmoothDamp keeps its speed here between frames, so it must live outside the loop.
    Vec3 velocity;
    float elapsed = 0;
    // Both references are tested again after each wait, as either object may be gone by then. Only
    // x decides the end, so a difference in y alone moves nothing.
    while (main && targetCamera &&
           std::fabs(main->Object()->Position().x - targetCamera->Position().x) > 0.01f) {
        float dt = Time::DeltaTime();
        elapsed += dt;
        SceneObject* cam = main->Object();
        cam->SetPosition(Mathf::SmoothDamp(cam->Position(), targetCamera->Position(), velocity,
                                           transitionTime, dt));
        // The zoom is timed to finish ahead of the glide: with a transitionTime of 2 it reaches
        // the target size at 1.6 s.
        if (target)
            main->SetOrthographicSize(Mathf::Lerp(initialSize, target->OrthographicSize(),
                                                  elapsed / (transitionTime * 0.8f)));
        co_await NextFrame();
    }
}
