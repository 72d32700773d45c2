#pragma once
#include <functional>
#include <memory>

class DrawList;
class Engine;
class Renderer2D;
struct SDL_Renderer;

// Adds what a frame shows besides the scene (the level makers' overlay).
using OverlayFn = std::function<void(DrawList&)>;

// Where the executable's scenes come from.
void InstallSceneSource(Engine& engine);
// The drawing layer over the window's renderer, or, headless (null), over an offscreen
// software renderer for screenshots only. Also installs the screenshot hook.
std::unique_ptr<Renderer2D> InstallDrawing(SDL_Renderer* windowRenderer, OverlayFn overlay);
// Draws the running engine's frame with the overlay over it.
void DrawFrame(Renderer2D& renderer, const OverlayFn& overlay);
// Points input scripts and pointer picking at the main camera and the canvas.
void InstallScreenMapping();
