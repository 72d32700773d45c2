/*
 * Notes each frame whether the bear is near enough, and lets a tap choose between two outcomes by
 * that note. Either outcome sets _blocked, which turns further taps away. After a dangle
 * HandleDangle clears it; after a fall it stays set.
 */
#include "game/props/AnimootedSpider.h"

#include <cmath>

#include "engine/rig/RigAnimation.h"
#include "game/cinematics/SpiderToBear.h"
#include "game/level/FranjasInteractionGuard.h"

REGISTER_COMPONENT(AnimootedSpider, SceneComponent) {
    t.Field("spider", &AnimootedSpider::spider).Required();
    t.Field("web", &AnimootedSpider::web).Required();
    t.Field("wtf", &AnimootedSpider::wtf).Required();
    t.Field("asdf", &AnimootedSpider::asdf).Required();
}

void AnimootedSpider::Start() {
    _spider = spider->State();
    _web = web->State();
}

void AnimootedSpider::Update() {
    // Only x counts, not height: a bear 0.9 to either side is in sight, one exactly 1 away is not.
    _bearInSight = std::fabs(asdf->bear->Position().x - wtf->Position().x) < kSight;
}

void AnimootedSpider::OnTapped() {
    if (FranjasInteractionGuard::IsBlocked() || _blocked) return;
    _blocked = true;
    if (_bearInSight) {
        // Spent for good: the spider now rides the bear.
        _spider->SetAnimation(0, "fall", false);
        asdf->Execute();
        return;
    }
    _spider->SetAnimation(0, "dangle", false);
    // Added for each dangle and removed when it ends, so repeated taps do not stack up handlers.
    _spider->complete.Add(this, &AnimootedSpider::HandleDangle);
}

void AnimootedSpider::HandleDangle(AnimationEntry* entry) {
    if (entry->name != "dangle") return;
    _spider->complete.Remove(this, &AnimootedSpider::HandleDangle);
    _blocked = false;
}
