#pragma once
#include <memory>

class Engine;
class Renderer2D;
struct SDL_Renderer;

// Where the executable's scenes come from.
void InstallSceneSource(Engine& engine);
// The drawing layer over the window's renderer, or, headless (null), over an offscreen
// software renderer for screenshots only. Also installs the screenshot hook.
std::unique_ptr<Renderer2D> InstallDrawing(SDL_Renderer* windowRenderer);
// Points input scripts and pointer picking at the main camera and the canvas.
void InstallScreenMapping();
