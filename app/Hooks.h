#pragma once
class Engine;
struct SDL_Renderer;

// Where the executable's scenes come from.
void InstallSceneSource(Engine& engine);
// Sets engine.draw for a window's renderer.
void InstallDrawing(Engine& engine, SDL_Renderer* renderer);
