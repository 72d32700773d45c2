#pragma once
#include "engine/scene/Engine.h"

class RigAnimation;
class RigState;
class SpiderwebString;
class SpringJoint2D;
struct AnimationEntry;

// A spider on a springy thread, for decoration: a tap on its web drops it for a moment
// and the spring pulls it back up; once its thread breaks it stays down.
class CreepySpider : public SceneComponent {
public:
    COMPONENT_TYPE(CreepySpider)
    // The thread's length while the spider is down, and while it is pulled up.
    static constexpr float kDown = 2;
    static constexpr float kUp = 0;

    Ref<RigAnimation> spiderAnimation;
    Ref<SpringJoint2D> spider;
    Ref<RigAnimation> web;
    Ref<SpiderwebString> spiderString;
    float hangingTime = 0.5f;

    void Start() override;
    void OnTapped() override;
    void Break();
    void HandleHitComplete(AnimationEntry* entry);

private:
    Sequence _EventuallyReturn();

    RigState* _spider = nullptr;
    RigState* _state = nullptr;
    bool _blocked = false;
};
