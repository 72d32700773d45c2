#pragma once
#include <string>

#include "engine/scene/SceneComponent.h"

// Loads the screen named by a button. A name that is not a scene name is refused with a
// log line and the current screen stays.
class UISceneNavigator : public SceneComponent {
public:
    COMPONENT_TYPE(UISceneNavigator)

    void GoToScene(const std::string& sceneName);
};
