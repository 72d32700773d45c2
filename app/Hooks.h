#pragma once
#include <memory>

class Engine;
class Renderer2D;
struct SDL_Renderer;

// Where the executable's scenes come from.
void InstallSceneSource(Engine& engine);
// Draws every frame with the window's renderer, or, headless (null), into an offscreen
// software renderer for screenshots only. Also installs the screenshot hook.
std::unique_ptr<Renderer2D> InstallDrawing(Engine& engine, SDL_Renderer* windowRenderer);
// Points input scripts and pointer picking at the main camera and the canvas.
void InstallScreenMapping();
