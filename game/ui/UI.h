#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class LagartijaUI;
class ParamAnimator;

// The in-game canvas's controller: the pause menu, the secrets panel and the buttons'
// operations (restart, main menu, quit).
class UI : public SceneComponent {
public:
    COMPONENT_TYPE(UI)
    Ref<ParamAnimator> pawOff;
    Ref<SceneObject> menu;
    Ref<SceneObject> menuButton;
    Ref<SceneObject> secretHolder;
    std::vector<Ref<LagartijaUI>> lagartijas;
    float secretsDisplayTime = 1;
    bool menuisShowing = false;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void ToggleMenu();
    void ShowSecretHolder();
    void RestartGame();
    void ExitGame();
    void ReturnToMenu();
    void AddLagartija(int index);
    void HideMenuPaw();

private:
    void OpenMenuOnReturn();
    Sequence HideSecretHolder();
    Sequence _ShowSecrets();
    void SetMenuIn(const Ref<SceneObject>& panel, bool value);
    void AcquireSlot(size_t index);
};
