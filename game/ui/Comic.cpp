#include "game/ui/Comic.h"

#include "engine/scene/Engine.h"
#include "game/ui/MenuSong.h"

REGISTER_COMPONENT(Comic, SceneComponent) {
    t.Method("StartEscena1", &Comic::StartEscena1);
}

void Comic::StartEscena1() {
    Engine::Get().LoadScene("Escena1");
    MenuSong::FadeOutFound();
}
