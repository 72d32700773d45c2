#include "game/ui/QuitButtons.h"

#include "engine/canvas/UIButton.h"
#include "engine/platform/Links.h"
#include "engine/scene/Scene.h"

void HideQuitButtonsWhereTheAppCannotQuit(SceneObject* inScene) {
    if (Application::CanQuit() || !inScene->GetScene()) return;
    for (auto& object : inScene->GetScene()->Objects())
        for (UIButton* button : object->GetComponents<UIButton>())
            for (const MethodBinding& click : button->onClick)
                if (click.method == "ExitGame") object->SetActive(false);
}
