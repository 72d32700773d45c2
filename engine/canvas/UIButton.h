#pragma once
#include <vector>

#include "engine/canvas/MethodBinding.h"
#include "engine/scene/SceneComponent.h"

// A pressable control: the raycast-target graphics on its object and below it take the
// pointer for it. The pointer going down on it calls `onDown`; released over the same
// button it went down on, it calls `onClick`.
class UIButton : public SceneComponent {
public:
    COMPONENT_TYPE(UIButton)
    bool interactable = true;
    std::vector<MethodBinding> onDown;
    std::vector<MethodBinding> onClick;

    void Press();
    void Click();
    // The button that takes presses on `obj`: its own or its nearest ancestor's.
    static UIButton* Above(SceneObject* obj);

private:
    void Call(const std::vector<MethodBinding>& bindings, const char* field);
};
