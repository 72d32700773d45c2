/*
 * Pays out a secret on one press: dust, sound, the lizard's run, the boulder's move and the report
 * to the panel. Start removes the lizard if its slot was already found before a restart, so it
 * cannot be collected twice across restarts.
 */
#include "game/secrets/Lagartija.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/secrets/SecretSlots.h"
#include "game/ui/EventDrivenAudio.h"

namespace {
// OnPressed fetches the animator and the collider from its own object without testing for them, so
// their absence is reported here, as content errors.
void CheckBoulderLizard(Lagartija& lizard, const ContentReport& report) {
    CheckAnimatorParameter(lizard.boulder.Get(), "move", ParamKind::Trigger, "boulder", report);
    auto* own = lizard.GetComponent<ParamAnimator>();
    if (!own) report("", "the object has no ParamAnimator to run out with");
    CheckAnimatorParameter(own, "Run", ParamKind::Trigger, "", report);
    if (!lizard.GetComponent<Collider2D>())
        report("", "the object has no collider to be pressed on");
}
}  // namespace

REGISTER_COMPONENT(Lagartija, SceneComponent) {
    t.Field("boulder", &Lagartija::boulder).Required();
    t.Field("sound", &Lagartija::sound).Required();
    t.Field("particles", &Lagartija::particles).Required();
    t.Check(&CheckBoulderLizard);
}

void Lagartija::Start() {
    if (SecretSlots::FoundBeforeRestart(kSlot)) Engine::Get().Destroy(Object());
}

void Lagartija::OnPressed() {
    // A blocked press returns before the collider goes off, so the lizard can still be pressed
    // later.
    if (FranjasInteractionGuard::IsBlocked()) return;
    particles->Play();
    EventDrivenAudio::Play(sound, 1);
    GetComponent<Collider2D>()->SetEnabled(false);
    GetComponent<ParamAnimator>()->SetTrigger("Run");
    boulder->SetTrigger("move");
    SecretSlots::Report(Object(), kSlot);
}
