#pragma once
#include <string>

#include "engine/scene/Engine.h"

class RigAnimation;
class RigState;
struct AnimationEntry;

// What the two minigame bear controls share: the end points, the running speed, the rig,
// and the step that turns the bear and moves it towards a point.
class MinigameBear : public SceneComponent {
public:
    COMPONENT_TYPE(MinigameBear)
    Ref<SceneObject> left;
    Ref<SceneObject> right;
    float speed = 2.5f;
    Ref<RigAnimation> bear;

    void GoLeft();
    void GoRight();
    virtual void GoTo(Vec3 position) = 0;
    virtual void HandleComplete(AnimationEntry* entry) = 0;

protected:
    RigState* _bear = nullptr;
    // Takes the rig's state and puts HandleComplete on its completion list for good.
    void TakeRig();
    // The name of what plays on track 0, "" for nothing.
    std::string Current() const;
    void Play(const char* name, bool loop);
    // Faces the bear towards the point (right for `right`'s position) and steps it there.
    void TurnAndStep(Vec3 position);
};
