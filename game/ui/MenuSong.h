#pragma once
#include "engine/audio/Speaker.h"
#include "engine/scene/SceneComponent.h"

// The menu music: one song kept across the menu scenes, faded out when the story or the
// minigame begins. A later menu scene's own music object gives way to the one playing.
class MenuSong : public SceneComponent {
public:
    COMPONENT_TYPE(MenuSong)
    static inline Ref<MenuSong> instance;
    float fadingTime = 3;
    Ref<Speaker> speaker;

    void Start() override;
    void FadeOut();
    Sequence _FadeOut();
    // Starts the fade on the music object found in the loaded scenes, if there is one.
    static void FadeOutFound();
};
