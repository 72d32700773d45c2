#pragma once
#include "engine/scene/SceneComponent.h"

// The main menu's buttons: the story (through the comic), the minigame, quitting. Coming
// back here discards the level's restart state, so the next game starts fresh.
class MainMenu : public SceneComponent {
public:
    COMPONENT_TYPE(MainMenu)

    void OnCreate() override;
    void Start() override;
    void StartGame();
    void StartMiniGame();
    void ExitGame();
};
