#include "game/props/CreepySpider.h"

#include "engine/physics/SpringJoint2D.h"
#include "engine/rig/RigAnimation.h"
#include "game/props/SpiderwebString.h"

REGISTER_COMPONENT(CreepySpider, SceneComponent) {
    t.Field("spiderAnimation", &CreepySpider::spiderAnimation).Required();
    t.Field("spider", &CreepySpider::spider).Required();
    t.Field("web", &CreepySpider::web).Required();
    t.Field("spiderString", &CreepySpider::spiderString);
    t.Field("hangingTime", &CreepySpider::hangingTime);
    t.Method("Break", &CreepySpider::Break);
}

void CreepySpider::Start() {
    _spider = spiderAnimation->State();
}

// No interaction guard: the spider is scenery and may be played with during a scene.
void CreepySpider::OnTapped() {
    if (_blocked) return;
    _state = web->State();
    spiderAnimation->timeScale = 1;
    _state->SetAnimation(0, "hit", false);
    // One entry at a time: the handler comes off after "hit", so taps do not pile it up.
    _state->complete.Remove(this, &CreepySpider::HandleHitComplete);
    _state->complete.Add(this, &CreepySpider::HandleHitComplete);
    spider->SetDistance(kDown);
    StartSequence(_EventuallyReturn());
    _blocked = true;
}

Sequence CreepySpider::_EventuallyReturn() {
    co_await WaitSeconds(hangingTime);
    spider->SetDistance(kUp);
    _blocked = false;
    spiderAnimation->timeScale = 0.1f;
}

void CreepySpider::HandleHitComplete(AnimationEntry*) {
    _state->complete.Remove(this, &CreepySpider::HandleHitComplete);
    _state->SetAnimation(0, "idle", true);
}

void CreepySpider::Break() {
    spider->SetDistance(kDown);
    // A return still waiting would pull a spider on a broken thread back up.
    StopSequences();
}
