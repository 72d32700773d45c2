/*
 * Walks through the leaves with _current, the index of the next one to drop, advanced by one per
 * accepted tap. A tap makes a rustle, restarts the cooldown, shakes the leaves that stay, drops
 * the next and triggers the fruit's own animation. Listeners hear of each leaf and, once, of the
 * fruit.
 */
#include "game/props/DecoyFruit.h"

#include "engine/animator/ParamAnimator.h"
#include "game/cinematics/EatTheFruit.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/props/HojasPuzzle.h"
#include "game/props/Leaf.h"
#include "game/props/PropTiming.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(DecoyFruit, SceneComponent) {
    t.Field("onLeafFall", &DecoyFruit::onLeafFall);
    t.Field("onFruitFall", &DecoyFruit::onFruitFall);
    t.Field("eatTriggerer", &DecoyFruit::eatTriggerer);
    t.Field("leaves", &DecoyFruit::leaves).Required();
    t.Field("anim", &DecoyFruit::anim).Required();
    t.Field("cooldown", &DecoyFruit::cooldown);
    t.Field("puzzle", &DecoyFruit::puzzle);
    t.Field("bush", &DecoyFruit::bush);
}

void DecoyFruit::Update() {
    _cooldown -= Time::DeltaTime();
}

void DecoyFruit::OnTapped() {
    int count = static_cast<int>(leaves.size());
    // With 3 leaves, taps one to three drop them; a fourth is still accepted but only rustles and
    // triggers the hit, and with _current at 4 the rest are refused.
    if (FranjasInteractionGuard::IsBlocked() || _current > count || PropTiming::Running(_cooldown))
        return;
    Rustle();
    _cooldown = cooldown;
    ShakeLeaves();
    if (_current < count) {
        if (!onLeafFall.Empty()) onLeafFall.Invoke();
        leaves[static_cast<size_t>(_current)]->Fall();
    }
    anim->SetTrigger(eatTriggerer ? "hit*" : "hit");
    ++_current;
    if (_current == count && !onFruitFall.Empty()) onFruitFall.Invoke();
}

void DecoyFruit::Rustle() {
    // A tree without rustles stays silent rather than picking from nothing.
    if (bush.empty()) return;
    int pick = Engine::Get().Rand().Range(0, static_cast<int>(bush.size()));
    EventDrivenAudio::Play(bush[static_cast<size_t>(pick)], 0.3f);
}

void DecoyFruit::ShakeLeaves() {
    // Runs before the drop, so it starts one past _current: the leaf about to fall is not told to
    // wiggle as well.
    for (size_t i = static_cast<size_t>(_current) + 1; i < leaves.size(); ++i) leaves[i]->Wiggle();
}
