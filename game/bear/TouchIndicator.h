#pragma once
#include "engine/scene/Engine.h"

// One paw print: animates at its own pace and removes itself when its animation says so.
class TouchIndicator : public SceneComponent {
public:
    COMPONENT_TYPE(TouchIndicator)

    void OnEnable() override;
    void SelfDestroy();
};
