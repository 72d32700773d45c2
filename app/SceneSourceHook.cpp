/*
 * Hands an engine the content scene loader and a draw callback that clears the screen through a
 * captured renderer pointer.
 */
#include <SDL.h>

#include "app/Hooks.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Engine.h"

void InstallSceneSource(Engine& engine) { engine.SetSceneSource(ContentSceneSource()); }

void InstallDrawing(Engine& engine, SDL_Renderer* renderer) {
    engine.draw = [renderer] {
        SDL_SetRenderDrawColor(renderer, 24, 28, 36, 255);
        SDL_RenderClear(renderer);
    };
}
