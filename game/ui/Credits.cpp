/*
 * Registers LoadDonate by name and has it load the "Donate" scene.
 */
#include "game/ui/Credits.h"

#include "engine/scene/Engine.h"

REGISTER_COMPONENT(Credits, SceneComponent) {
    t.Method("LoadDonate", &Credits::LoadDonate);
}

void Credits::LoadDonate() {
    Engine::Get().LoadScene("Donate");
}
