/*
 * Answers taps on the hive, with the hunter's state choosing the outcome. While he is not
 * vulnerable the swarm plays for a bit; once he is, he is stung, the bear catcher goes off and the
 * swarm stays on him. Update runs the cooldown that spaces the taps.
 */
#include "game/props/Panal.h"

#include "engine/animator/ParamAnimator.h"
#include "game/cinematics/Cazador.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/props/Bees.h"
#include "game/props/PropTiming.h"

namespace {
void CheckBump(Panal& p, const ContentReport& report) {
    CheckAnimatorParameter(p.animator.Get(), "bump", ParamKind::Trigger, "animator", report);
}
}  // namespace

REGISTER_COMPONENT(Panal, SceneComponent) {
    t.Field("cazador", &Panal::cazador).Required();
    t.Field("animator", &Panal::animator).Required();
    t.Field("clickWait", &Panal::clickWait);
    t.Field("bearCatcher", &Panal::bearCatcher).Required();
    t.Field("bees", &Panal::bees).Required();
    t.Check(&CheckBump);
}

void Panal::Update() {
    _cooldown -= Time::DeltaTime();
}

void Panal::OnTapped() {
    // With clickWait 1, a second tap is refused until about a second of frame time has passed. An
    // attack under way refuses taps whatever the cooldown says.
    if (FranjasInteractionGuard::IsBlocked() || cazador->beingAttacked ||
        PropTiming::Running(_cooldown))
        return;
    animator->SetTrigger("bump");
    _cooldown = clickWait;
    if (!cazador->vulnerable) {
        bees->PlayForABit();
        return;
    }
    cazador->GetStungByBees();
    bearCatcher->SetActive(false);
    // The target is set before the endless play starts, so the swarm already has the hunter as its
    // goal.
    bees->target = cazador->beesTarget;
    bees->PlayForEver();
}
