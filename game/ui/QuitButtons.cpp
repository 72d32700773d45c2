#include "game/ui/QuitButtons.h"

#include <cmath>

#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UIButton.h"
#include "engine/platform/Links.h"
#include "engine/scene/Scene.h"

namespace {
// The rectangle of fixed height that a column's stretched boxes fill: the panel whose size
// was set for every row. A column standing on the canvas itself has none.
AnchoredRect* PanelOf(SceneObject* column) {
    for (SceneObject* o = column; o && !o->GetComponent<Canvas>(); o = o->Parent()) {
        auto* rect = o->GetComponent<AnchoredRect>();
        if (!rect) return nullptr;
        if (rect->anchorMin.y == rect->anchorMax.y) return rect;
    }
    return nullptr;
}

// A hidden button's row in a panel closes: the panel shrinks by one row about its centre,
// and the rows above and below it move half a row towards each other, so that the margins
// stay as they were.
void CloseRow(SceneObject* button) {
    auto* own = button->GetComponent<AnchoredRect>();
    SceneObject* column = button->Parent();
    AnchoredRect* panel = column ? PanelOf(column) : nullptr;
    if (!own || !panel) return;
    float row = 0;
    for (SceneObject* sibling : column->Children())
        if (auto* rect = sibling->GetComponent<AnchoredRect>();
            rect && sibling != button && sibling->ActiveSelf()) {
            float d = std::fabs(rect->anchoredPosition.y - own->anchoredPosition.y);
            if (row == 0 || d < row) row = d;
        }
    if (row == 0) return;
    for (SceneObject* sibling : column->Children())
        if (auto* rect = sibling->GetComponent<AnchoredRect>(); rect && sibling != button)
            rect->anchoredPosition.y +=
                rect->anchoredPosition.y < own->anchoredPosition.y ? row / 2 : -row / 2;
    panel->sizeDelta.y -= row;
}
}  // namespace

void HideQuitButtonsWhereTheAppCannotQuit(SceneObject* inScene) {
    if (Application::CanQuit() || !inScene->GetScene()) return;
    for (auto& object : inScene->GetScene()->Objects())
        for (UIButton* button : object->GetComponents<UIButton>())
            for (const MethodBinding& click : button->onClick)
                if (click.method == "ExitGame" && object->ActiveSelf()) {
                    object->SetActive(false);
                    CloseRow(object.get());
                }
}
