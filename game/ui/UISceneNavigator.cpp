/*
 * Registers GoToScene under its name and, when LoadScene returns false, logs which object asked
 * for which scene.
 */
#include "game/ui/UISceneNavigator.h"

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

REGISTER_COMPONENT(UISceneNavigator, SceneComponent) {
    t.Method("GoToScene", &UISceneNavigator::GoToScene);
}

void UISceneNavigator::GoToScene(const std::string& sceneName) {
    if (!Engine::Get().LoadScene(sceneName))
        Log("UISceneNavigator on \"" + Object()->name + "\": \"" + sceneName +
            "\" is not a scene name");
}
