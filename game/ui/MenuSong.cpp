/*
 * Keeps one song object alive across scene loads and fades it out on request. Start claims the
 * static instance, or destroys its own object when another song holds it; the fade ends by
 * destroying the song's object.
 */
#include "game/ui/MenuSong.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/seq/Elapsed.h"

REGISTER_COMPONENT(MenuSong, SceneComponent) {
    t.Field("fadingTime", &MenuSong::fadingTime);
    t.Field("speaker", &MenuSong::speaker).Required();
    t.Method("FadeOut", &MenuSong::FadeOut);
}

void MenuSong::Start() {
    if (instance && instance.Get() != this) {
        Engine::Get().Destroy(Object());
        return;
    }
    instance = this;
    Engine::Get().DontDestroyOnLoad(Object());
}

void MenuSong::FadeOut() {
    StartSequence(_FadeOut());
}

Sequence MenuSong::_FadeOut() {
    // The fade starts from full volume whatever the song was at.
    Elapsed elapsed;
    while (!elapsed.Reached(fadingTime)) {
        elapsed.Add(Time::DeltaTime());
        // The test avoids a division by zero. With fadingTime 3, 1.5 seconds give t = 0.5 and half
        // volume.
        float t = fadingTime > 0 ? std::clamp(elapsed.Seconds() / fadingTime, 0.0f, 1.0f) : 1.0f;
        speaker->SetVolume(1 - t);
        co_await NextFrame();
    }
    speaker->FlushVolume();
    Engine::Get().Destroy(Object());
}

void MenuSong::FadeOutFound() {
    // Runs on the song itself, whose object outlives the scene change.
    if (MenuSong* song = Engine::Get().FindObjectOfType<MenuSong>())
        song->StartSequence(song->_FadeOut());
}
