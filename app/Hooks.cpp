/*
 * Connects the engine to what the executable gives it: the source of scenes, a renderer with the
 * screenshot hook, and the mapping between screen and world. The game loop installs these before
 * the first scene loads, and later draws through DrawFrame(), which the screenshot hook uses too.
 */
#include "app/Hooks.h"

#include <cstdio>

#include "engine/canvas/AnchoredRect.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/replay/InputScript.h"
#include "engine/scene/Engine.h"

void InstallSceneSource(Engine& engine) {
    engine.SetSceneSource(ContentSceneSource());
}

void DrawFrame(Renderer2D& renderer, const OverlayFn& overlay) {
    if (!overlay) {
        renderer.Render();
        return;
    }
    DrawList& list = DrawList::Current();
    // The list is shared between frames, so the last frame's items must go first. The overlay
    // needs the list between collecting and drawing, which Render() leaves no room for.
    list.Clear();
    Renderer2D::Collect(list);
    overlay(list);
    Camera* main = Camera::Main();
    renderer.Draw(list, main ? main->View() : CameraView{},
                  main ? main->backgroundColor : Color{0, 0, 0, 1});
}

std::unique_ptr<Renderer2D> InstallDrawing(SDL_Renderer* windowRenderer, OverlayFn overlay) {
    std::unique_ptr<Renderer2D> renderer;
    if (windowRenderer) {
        renderer = std::make_unique<Renderer2D>(windowRenderer);
    } else {
        std::string error;
        renderer = Renderer2D::CreateHeadless(1280, 720, error);
        if (!renderer) {
            std::fprintf(stderr, "no offscreen renderer: %s\n", error.c_str());
            // Returns before the hook is set, so the hook stays as it was.
            return nullptr;
        }
    }
    // The hook holds a plain pointer: the caller owns the renderer and must keep it for as long as
    // screenshots may be taken. The overlay is copied into the hook.
    Renderer2D* raw = renderer.get();
    // A screenshot draws the frame it saves: the loop draws once per display frame, after
    // the steps, and headless runs draw only for screenshots.
    ScreenshotHook() = [raw, overlay](const std::string& file) {
        DrawFrame(*raw, overlay);
        std::string error;
        if (raw->Screenshot(file, error)) return true;
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    };
    return renderer;
}

void InstallScreenMapping() {
    ScreenMapper::Current().worldToScreen = WorldToScreenMain;
    ScreenMapper::Current().controlCenter = ControlCenter;
    PhysicsWorld::Get().screenToWorld = [](Vec2 screen) { return ScreenToWorldMain(screen).XY(); };
}
