#pragma once
#include <functional>
#include <string>

class Engine;
struct SDL_Renderer;

// Where the executable's scenes come from.
void InstallSceneSource(Engine& engine);
// Sets engine.draw for a window's renderer.
void InstallDrawing(Engine& engine, SDL_Renderer* renderer);

// Scenes built in code: the builder fills the scene once it is the current one.
using SceneBuilder = std::function<void(Engine&)>;
struct CodeSceneRegistrar {
    CodeSceneRegistrar(const std::string& name, SceneBuilder builder);
};
// Runs the builder of a code-built scene that has just become current.
void BuildPendingCodeScene(Engine& engine);
