#pragma once
#include "engine/scene/Engine.h"

class DragObject;
class UIImage;

// The on-screen fruit button: pressing it starts a drag and hides the button's fruit
// picture until the drop.
class UIFruit : public SceneComponent {
public:
    COMPONENT_TYPE(UIFruit)
    Ref<DragObject> gameFruit;
    Ref<UIImage> buttonFruit;

    void StartDragging();
    void StopDragging();
};
