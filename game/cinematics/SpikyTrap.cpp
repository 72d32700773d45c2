/*
 * Runs a failure scene from a trigger contact: walk to the trap, swap the bear's mesh for the
 * trapped rig, then restart the level after a pause. Nothing here shows the bear again or takes
 * the bars out, so the scene relies on the restart to end it.
 */
#include "game/cinematics/SpikyTrap.h"

#include "engine/rig/RigAnimation.h"
#include "game/core/Util.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(SpikyTrap, Cinematic) {
    t.Field("cry", &SpikyTrap::cry);
    t.Field("bear", &SpikyTrap::bear).Required();
    t.Field("walkTarget", &SpikyTrap::walkTarget).Required();
    t.Field("trappedBear", &SpikyTrap::trappedBear).Required();
    t.Field("reflexionWait", &SpikyTrap::reflexionWait);
    t.Field("checkpoint", &SpikyTrap::checkpoint);
    t.Field("spikyTrap", &SpikyTrap::spikyTrap).Required();
}

void SpikyTrap::OnTriggerEnter(const Contact& contact) {
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    // Set before Execute, so that a further contact during the walk cannot start the scene twice.
    _blocked = true;
    Execute(nullptr);
}

void SpikyTrap::Execute(BearControl*) {
    RaiseStart();
    SetBars(true);
    WalkBearTo(bear.Get(), walkTarget.Get(), &SpikyTrap::HandleArrival);
}

void SpikyTrap::HandleArrival() {
    bear->walk->onArrive.Remove(this, &SpikyTrap::HandleArrival);
    // Only the height is copied; the trapped rig keeps its own x and z, which have to match the
    // trap in the scene.
    Util::SetPosY(trappedBear->Object(), bear->Object()->Position().y);
    bear->Object()->GetComponent<RigAnimation>()->SetMeshVisible(false);
    trappedBear->SetMeshVisible(true);
    trappedBear->State()->SetAnimation(0, "trapped", false);
    EventDrivenAudio::Play(cry, 1);
    if (EventDrivenAudio* audio = EventDrivenAudio::Instance())
        EventDrivenAudio::Play(audio->close, 1);
    spikyTrap->SetActive(false);
    StartSequence(_EventuallyGameOver());
}

Sequence SpikyTrap::_EventuallyGameOver() {
    co_await WaitSeconds(reflexionWait);
    if (LevelRestarter* restarter = LevelRestarter::Instance()) restarter->Restart(checkpoint);
}
