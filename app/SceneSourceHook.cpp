#include <SDL.h>

#include <map>

#include "app/Hooks.h"
#include "engine/scene/Engine.h"

namespace {
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
// The scene handed to the engine, waiting for its builder.
const Scene* g_pending = nullptr;
SceneBuilder g_pendingBuilder;
}  // namespace

CodeSceneRegistrar::CodeSceneRegistrar(const std::string& name, SceneBuilder builder) {
    Builders()[name] = std::move(builder);
}

void InstallSceneSource(Engine& engine) {
    engine.SetSceneSource(
        [](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
            auto it = Builders().find(name);
            if (it == Builders().end()) {
                error = "no scene named \"" + name + "\"";
                return nullptr;
            }
            auto scene = std::make_unique<Scene>(name);
            g_pending = scene.get();
            g_pendingBuilder = it->second;
            return scene;
        });
}

void BuildPendingCodeScene(Engine& engine) {
    if (!g_pending || engine.CurrentScene() != g_pending) return;
    g_pending = nullptr;
    auto builder = std::move(g_pendingBuilder);
    builder(engine);
}

void InstallDrawing(Engine& engine, SDL_Renderer* renderer) {
    engine.draw = [renderer] {
        SDL_SetRenderDrawColor(renderer, 24, 28, 36, 255);
        SDL_RenderClear(renderer);
    };
}
