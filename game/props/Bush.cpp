/*
 * Uses bushLife both to choose the next hit and to tell a waiting sequence whether it is still the
 * latest. OnPressed starts DestroyBush, and Hit lowers the count before the wait begins. Several
 * of these sequences can be waiting at once.
 */
#include "game/props/Bush.h"

#include "engine/rig/RigAnimation.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/props/PropTiming.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(Bush, SceneComponent) {
    t.Field("bush", &Bush::bush);
    t.Field("bushAnimation", &Bush::bushAnimation);
    t.Field("bushLife", &Bush::bushLife);
    t.Field("timeDelay", &Bush::timeDelay);
}

void Bush::Start() {
    bushAnimation = GetComponent<RigAnimation>();
}

void Bush::Update() {
    timeDelay -= Time::DeltaTime();
}

void Bush::OnPressed() {
    if (FranjasInteractionGuard::IsBlocked() || PropTiming::NotBelowZero(timeDelay)) return;
    StartSequence(DestroyBush());
    timeDelay = 1;
}

Sequence Bush::DestroyBush() {
    switch (bushLife) {
        case 3:
            // Presses at 0 s and 2 s: the first wait ends at 3 s, finds bushLife at 1 and skips
            // "idle 2"; the second ends at 5 s and starts "idle 3".
            Hit(0, 2, "hit 1");
            co_await WaitSeconds(3);
            // A later hit has set its own look meanwhile.
            if (bushLife == 2) bushAnimation->State()->SetAnimation(1, "idle 2", true);
            break;
        case 2:
            Hit(1, 3, "hit 2");
            co_await WaitSeconds(3);
            if (bushLife == 1) bushAnimation->State()->SetAnimation(1, "idle 3", true);
            break;
        case 1:
            // Plays on track 1, where the idle looks loop, and so replaces them.
            Hit(2, 1, "hit 3");
            co_await WaitSeconds(2.5f);
            Engine::Get().Destroy(Object());
            break;
        // Presses during the last 2.5 s arrive here with bushLife at 0 and change nothing.
        default:
            break;
    }
}

void Bush::Hit(int sound, int track, const char* animation) {
    // A scene that lists fewer sounds than hits leaves the missing hits silent.
    if (static_cast<size_t>(sound) < bush.size())
        EventDrivenAudio::Play(bush[static_cast<size_t>(sound)], 1);
    --bushLife;
    bushAnimation->State()->SetAnimation(track, animation, false);
}
