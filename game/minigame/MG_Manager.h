#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class LagartijaManager;
class PataUI;
class UIText;

// The minigame's score and state, and its pause. Other minigame pieces reach it through
// `instance`; the pause menu drives `Pause` and `Unpause`.
class MG_Manager : public SceneComponent {
public:
    COMPONENT_TYPE(MG_Manager)
    // The registered manager; a destroyed one no longer counts.
    static inline Ref<MG_Manager> instance;
    static inline CallbackList<> onPause;
    static inline CallbackList<> onUnpause;
    static inline bool paused = false;

    int vidas = 3;
    int lagartijas = 10;
    int comida = 0;
    std::vector<Ref<SceneObject>> vidasUI;
    Ref<UIText> lagartijasText;
    Ref<SceneObject> pantallaFinal;
    Ref<UIText> comidaText;
    bool isPlaying = true;
    Ref<PataUI> pata;
    Ref<LagartijaManager> lagartas;

    // Whether a live manager is registered and its game still runs.
    static bool Playing() { return instance && instance->isPlaying; }
    static void Pause();
    static void Unpause();

    void PierdeVida();
    void GanaComida();
    void PierdeComida();
    void RestartMiniGame();
    Sequence FinJuego();

    void OnCreate() override;
    void Start() override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    void TraceScore() const;
    void SetPawTrigger(const char* trigger);
    std::string FoodLine() const;
};
