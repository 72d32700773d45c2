/*
 * Connects the menu's buttons to scene loads and quitting. On entry, Start also tells the
 * LevelRestarter, if one exists, that the player is back at the menu.
 */
#include "game/ui/MainMenu.h"

#include "engine/platform/Links.h"
#include "engine/scene/Engine.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/MenuSong.h"
#include "game/ui/QuitButtons.h"

REGISTER_COMPONENT(MainMenu, SceneComponent) {
    t.Method("StartGame", &MainMenu::StartGame);
    t.Method("StartMiniGame", &MainMenu::StartMiniGame);
    t.Method("ExitGame", &MainMenu::ExitGame);
}

// On creation, so that not even the scene's first frame shows the button.
void MainMenu::OnCreate() {
    HideQuitButtonsWhereTheAppCannotQuit(Object());
}

void MainMenu::Start() {
    if (LevelRestarter* restarter = LevelRestarter::Instance()) restarter->MainMenuReturn();
}

void MainMenu::StartGame() {
    Engine::Get().LoadScene("Comic");
}

// Unlike StartGame, this starts the music's fade at once; on the story's way the song plays on
// into the comic.
void MainMenu::StartMiniGame() {
    Engine::Get().LoadScene("Minijuego");
    MenuSong::FadeOutFound();
}

void MainMenu::ExitGame() {
    Application::Quit();
}
