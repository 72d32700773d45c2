#pragma once
#include "engine/scene/Engine.h"

class RigAnimation;
class RigState;
class SpiderToBear;
struct AnimationEntry;

// The spider dangling from a branch: tapped while the bear stands right below it, it
// drops on the bear's back and starts the spider scene; tapped otherwise, it dangles.
class AnimootedSpider : public SceneComponent {
public:
    COMPONENT_TYPE(AnimootedSpider)
    // How far (in x) from the point below the spider the bear still counts as below it.
    static constexpr float kSight = 1;

    Ref<RigAnimation> spider;
    Ref<RigAnimation> web;
    Ref<SceneObject> wtf;
    Ref<SpiderToBear> asdf;

    void Start() override;
    void Update() override;
    void OnTapped() override;
    void HandleDangle(AnimationEntry* entry);

private:
    RigState* _spider = nullptr;
    RigState* _web = nullptr;
    bool _blocked = false;
    bool _bearInSight = false;
};
