/*
 * On a press, instantiates the paw, parents it to the canvas and places it at the pointer.
 */
#include "game/bear/TouchIndicatorSpawner.h"

#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"

REGISTER_COMPONENT(TouchIndicatorSpawner, SceneComponent) {
    t.Field("canvas", &TouchIndicatorSpawner::canvas).Required();
    t.Field("paw", &TouchIndicatorSpawner::paw).Required();
}

void TouchIndicatorSpawner::Update() {
    const Input& input = Engine::Get().GetInput();
    if (!input.PointerDown() || Canvas::IsPointerOverControl()) return;
    SceneObject* print = Engine::Get().Instantiate(paw.Get());
    print->SetParent(canvas.Get(), true);
    Canvas* root = Canvas::Of(canvas.Get());
    AnchoredRect* rect = print->GetComponent<AnchoredRect>();
    // Turns the pointer position into canvas units: at a scale of 2, a press at 600, 400 gives
    // 300, 200.
    if (root && rect) rect->anchoredPosition = input.PointerPosition() / root->ScaleX();
}
