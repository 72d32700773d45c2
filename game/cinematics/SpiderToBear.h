#pragma once
#include "engine/scene/Engine.h"

class ChangeScene;
class Collider2D;
class SpiderOnTheBack;

// The switch the dangling spider pulls when it drops on the bear: the leaf pit can no
// longer fire, the screen change beyond it opens, and the scene starts, all once.
class SpiderToBear : public SceneComponent {
public:
    COMPONENT_TYPE(SpiderToBear)
    Ref<SceneObject> bear;
    Ref<SpiderOnTheBack> cinematic;
    bool blocked = false;
    Ref<Collider2D> leavesTrap;
    Ref<ChangeScene> sceneChanger;

    void Execute();
};
