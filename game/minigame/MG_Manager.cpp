/*
 * Keeps the minigame's lives, food and lizard budget, and ends the game when lives or lizards run
 * out. Falling items report catches and misses here; FinJuego then stops play and swaps in the
 * final screen behind the paw. Pausing is static: the flag is there to be polled, as the spawner
 * does, and the callbacks tell the items to freeze or resume.
 */
#include "game/minigame/MG_Manager.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/canvas/UIText.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "game/level/PataUI.h"
#include "game/minigame/LagartijaManager.h"
#include "game/ui/UI.h"

void MG_Manager::Pause() {
    paused = true;
    TraceLine("pause").Bool("value", true);
    if (!onPause.Empty()) onPause.Invoke();
}

void MG_Manager::Unpause() {
    paused = false;
    TraceLine("pause").Bool("value", false);
    if (!onUnpause.Empty()) onUnpause.Invoke();
}

void MG_Manager::OnCreate() {
    // The first live manager keeps the registration; a later one only logs a warning.
    if (instance) {
        Log("Warning: multiple " + Object()->name + " (MG_Manager)" + " in scene!");
        return;
    }
    instance = this;
    // The flag is static and outlives a scene, so a game left while paused would otherwise leave
    // the next one paused.
    paused = false;
}

// Found at start, not set by the scene.
void MG_Manager::VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const {
    visit(lagartas);
}

void MG_Manager::Start() {
    lagartas = Engine::Get().FindObjectOfType<LagartijaManager>();
    // The row's length replaces the field's value as the number of misses allowed; without a
    // LagartijaManager the field's value stands.
    if (lagartas) lagartijas = static_cast<int>(lagartas->lagartijas.size());
    TraceScore();
}

void MG_Manager::PierdeVida() {
    if (vidas > 0) {
        // After the decrement the count is also the index of the icon to hide: going from 3 lives
        // to 2 hides vidasUI[2].
        --vidas;
        // More lives than icons: the extra lives have no icon to hide.
        if (static_cast<size_t>(vidas) < vidasUI.size() && vidasUI[vidas])
            vidasUI[vidas]->SetActive(false);
        TraceScore();
        if (vidas > 0) return;
    }
    StartSequence(FinJuego());
}

void MG_Manager::GanaComida() {
    ++comida;
    TraceScore();
}

void MG_Manager::PierdeComida() {
    --lagartijas;
    TraceScore();
    if (lagartijas <= 0) StartSequence(FinJuego());
    if (lagartas) lagartas->Fall();
}

void MG_Manager::RestartMiniGame() {
    // FinJuego leaves the paw inactive, so it is switched on again for the restart.
    if (pata) pata->Object()->SetActive(true);
    if (UI* ui = Engine::Get().FindObjectOfType<UI>()) ui->RestartGame();
}

Sequence MG_Manager::FinJuego() {
    TraceLine("game_over").Int("food", comida);
    // Playing() is now false, which makes the items hide themselves and ends the spawner's chain.
    isPlaying = false;
    if (pata) pata->GetReady();
    SetPawTrigger("in");
    co_await WaitSeconds(2);
    // Text and final screen are changed between the paw's "in" and "out", two seconds after the
    // closing began.
    if (comidaText) comidaText->SetText(FoodLine());
    if (pantallaFinal) pantallaFinal->SetActive(true);
    if (pata) {
        pata->Object()->SetActive(true);
        // Centred again because the bear's screen position may have changed during the wait.
        pata->GetReady();
    }
    SetPawTrigger("out");
    co_await WaitSeconds(2);
    if (pata) pata->Object()->SetActive(false);
}

std::string MG_Manager::FoodLine() const {
    // Any stored language other than "spanish" gets the English line, for example "FOOD COLLECTED:
    // 7".
    const char* prefix =
        Prefs::Get().GetString("language") == "spanish" ? "COMIDA REUNIDA: " : "FOOD COLLECTED: ";
    return prefix + std::to_string(comida);
}

void MG_Manager::SetPawTrigger(const char* trigger) {
    if (!pata) return;
    if (auto* animator = pata->Object()->GetComponentInChildren<ParamAnimator>(true))
        animator->SetTrigger(trigger);
}

void MG_Manager::TraceScore() const {
    TraceLine("score").Int("food", comida).Int("lives", vidas).Int("lizards", lagartijas);
}

REGISTER_COMPONENT(MG_Manager, SceneComponent) {
    t.Field("vidas", &MG_Manager::vidas);
    t.Field("lagartijas", &MG_Manager::lagartijas);
    t.Field("comida", &MG_Manager::comida);
    t.Field("vidasUI", &MG_Manager::vidasUI);
    t.Field("lagartijasText", &MG_Manager::lagartijasText);
    t.Field("pantallaFinal", &MG_Manager::pantallaFinal);
    t.Field("comidaText", &MG_Manager::comidaText);
    t.Field("isPlaying", &MG_Manager::isPlaying);
    t.Field("pata", &MG_Manager::pata);
    t.Method("RestartMiniGame", &MG_Manager::RestartMiniGame);
    t.Method("PierdeVida", &MG_Manager::PierdeVida);
    t.Method("GanaComida", &MG_Manager::GanaComida);
    t.Method("PierdeComida", &MG_Manager::PierdeComida);
}
