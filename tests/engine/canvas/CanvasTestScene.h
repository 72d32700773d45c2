/*
 * Adds canvases and controls to the engine that Engine::Get returns, so a test must create its
 * Engine and scene first.
 */
#pragma once
#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UIImage.h"
#include "engine/scene/Engine.h"

// Builds on-screen controls in code for the canvas tests.
inline SceneObject* MakeCanvas(Vec2 reference = {1280, 720}) {
    SceneObject* o = Engine::Get().CreateObject("Canvas");
    o->AddComponent<Canvas>()->referenceResolution = reference;
    return o;
}

// With `image` false the control has only its rectangle, for pure layout or for a test that adds
// another component such as UIText.
inline SceneObject* MakeControl(const std::string& name, SceneObject* parent, Vec2 anchorMin,
                                Vec2 anchorMax, Vec2 pos, Vec2 size, bool image = true) {
    SceneObject* o = Engine::Get().CreateObject(name, parent);
    auto* r = o->AddComponent<AnchoredRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    if (image) o->AddComponent<UIImage>();
    return o;
}
