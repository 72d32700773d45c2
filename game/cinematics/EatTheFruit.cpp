/*
 * The bear entering the trigger is walked to a spot, the fruit is destroyed on arrival and the
 * eating animation ends the scene. Here `control` is the bear's controller and `bear` its rig.
 * While `blocked` is set, contacts do nothing until the fruit falls or Unblock is called by name.
 */
#include "game/cinematics/EatTheFruit.h"

#include "engine/rig/RigAnimation.h"
#include "game/props/DecoyFruit.h"

REGISTER_COMPONENT(EatTheFruit, Cinematic) {
    t.Field("fruit", &EatTheFruit::fruit).Required();
    t.Field("control", &EatTheFruit::control).Required();
    t.Field("bear", &EatTheFruit::bear).Required();
    t.Field("walkTarget", &EatTheFruit::walkTarget).Required();
    t.Field("blocked", &EatTheFruit::blocked);
    t.Method("Unblock", &EatTheFruit::Unblock);
    t.Method("Eat", &EatTheFruit::Eat);
}

void EatTheFruit::Start() {
    fruit->onFruitFall.Add(this, &EatTheFruit::Unblock);
}

void EatTheFruit::Unblock() {
    blocked = false;
}

void EatTheFruit::OnTriggerEnter(const Contact& contact) {
    if (blocked || !contact.other->GetComponent<BearControl>()) return;
    blocked = true;
    Execute(nullptr);
}

void EatTheFruit::Execute(BearControl*) {
    RaiseStart();
    // Eat relies on this state, so a call to it by name must come after Execute.
    _bear = bear->State();
    WalkBearTo(control.Get(), walkTarget.Get(), &EatTheFruit::Eat);
}

void EatTheFruit::Eat() {
    // Off the list first, so that a later arrival does not destroy the fruit and eat again.
    control->walk->onArrive.Remove(this, &EatTheFruit::Eat);
    Engine::Get().Destroy(fruit->Object());
    _bear->SetAnimation(0, "eat", false);
    _bear->complete.Add(this, &EatTheFruit::Finish);
}

void EatTheFruit::Finish(AnimationEntry* entry) {
    // Ends of other animations on the rig must not finish the scene early.
    if (entry->name != "eat") return;
    // Off the list: a later "eat" on this rig must not end a scene again.
    _bear->complete.Remove(this, &EatTheFruit::Finish);
    _bear->SetAnimation(0, "sit", false);
    RaiseFinish();
}
