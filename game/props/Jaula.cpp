/*
 * Plays the cage's closing sound each time Close is called.
 */
#include "game/props/Jaula.h"

#include "game/ui/EventDrivenAudio.h"

REGISTER_COMPONENT(Jaula, SceneComponent) {
    t.Field("close", &Jaula::close);
    t.Method("Close", &Jaula::Close);
}

void Jaula::Close() {
    EventDrivenAudio::Play(close, 1);
}
