#include "game/bear/TouchIndicatorSpawner.h"

#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/Trace.h"

REGISTER_COMPONENT(TouchIndicatorSpawner, SceneComponent) {
    t.Field("canvas", &TouchIndicatorSpawner::canvas);
    t.Field("paw", &TouchIndicatorSpawner::paw);
}

void TouchIndicatorSpawner::Update() {
    const Input& input = Engine::Get().GetInput();
    if (!input.PointerDown() || Canvas::IsPointerOverControl()) return;
    if (!paw) {
        Log(Object()->name + ": TouchIndicatorSpawner has no paw");
        return;
    }
    SceneObject* print = Engine::Get().Instantiate(paw.Get());
    print->SetParent(canvas.Get(), true);
    Canvas* root = Canvas::Of(canvas.Get());
    AnchoredRect* rect = print->GetComponent<AnchoredRect>();
    if (root && rect) rect->anchoredPosition = input.PointerPosition() / root->ScaleX();
}
