/*
 * The first component to start claims the shared instance and is kept across loads; a different
 * one starting later destroys its own object.
 */
#include "game/props/Birds.h"

#include "engine/audio/Speaker.h"

REGISTER_COMPONENT(Birds, SceneComponent) {
    t.Field("speaker", &Birds::speaker);
}

void Birds::Start() {
    if (instance && instance.Get() != this) {
        Engine::Get().Destroy(Object());
        return;
    }
    instance = this;
    Engine::Get().DontDestroyOnLoad(Object());
}
