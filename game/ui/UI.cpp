/*
 * Runs the in-game menu and the secrets panel by setting "MenuIn" on their animators. Start fills
 * the slots that the LevelRestarter already has marked; AddLagartija fills later ones and shows
 * the secrets panel for a while. menuisShowing records whether the menu is open: ToggleMenu flips
 * it, then brings the minigame's pause and both panels into line with it.
 */
#include "game/ui/UI.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/platform/Links.h"
#include "engine/platform/Trace.h"
#include "game/bear/BearControl.h"
#include "game/level/LevelRestarter.h"
#include "game/minigame/MG_Manager.h"
#include "game/ui/LagartijaUI.h"
#include "game/ui/QuitButtons.h"

namespace {
// The panels slide in and out on their animator's "MenuIn".
void CheckPanels(UI& ui, const ContentReport& report) {
    // SetMenuIn uses the animator without a null check, so a panel without one is reported here.
    for (auto [field, panel] : {std::pair{"menu", &ui.menu}, {"secretHolder", &ui.secretHolder}}) {
        auto* animator = (*panel)->GetComponent<ParamAnimator>();
        if (!animator)
            report(field, "\"" + (*panel)->name + "\" has no ParamAnimator to slide it in");
        CheckAnimatorParameter(animator, "MenuIn", ParamKind::Bool, field, report);
    }
    CheckAnimatorParameter(ui.pawOff.Get(), "off", ParamKind::Trigger, "pawOff", report);
}
}  // namespace

REGISTER_COMPONENT(UI, SceneComponent) {
    t.Field("pawOff", &UI::pawOff);
    t.Field("menu", &UI::menu).Required();
    t.Field("menuButton", &UI::menuButton).Required();
    t.Field("secretHolder", &UI::secretHolder).Required();
    t.Field("lagartijas", &UI::lagartijas);
    t.Field("secretsDisplayTime", &UI::secretsDisplayTime);
    t.Field("menuisShowing", &UI::menuisShowing);
    t.Method("ToggleMenu", &UI::ToggleMenu);
    t.Method("ShowSecretHolder", &UI::ShowSecretHolder);
    t.Method("RestartGame", &UI::RestartGame);
    t.Method("ExitGame", &UI::ExitGame);
    t.Method("ReturnToMenu", &UI::ReturnToMenu);
    t.Method("AddLagartija", &UI::AddLagartija);
    t.Method("HideMenuPaw", &UI::HideMenuPaw);
    t.Check(&CheckPanels);
}

// On creation, so that not even the scene's first frame shows the pause menu's Quit.
void UI::OnCreate() {
    HideQuitButtonsWhereTheAppCannotQuit(Object());
}

void UI::Start() {
    // Paired with the Remove in OnDestroy; left registered, the handler would be called on a
    // destroyed UI.
    Application::onReturn.Add(this, &UI::OpenMenuOnReturn);
    LevelRestarter* restarter = LevelRestarter::Instance();
    if (!restarter) {
        Log(Object()->name + ": UI found no LevelRestarter");
        return;
    }
    // Position i in acquired stands for slot i in lagartijas, so the two must keep the same order.
    for (size_t i = 0; i < restarter->acquired.size(); ++i)
        if (restarter->acquired[i]) AcquireSlot(i);
}

void UI::OnDestroy() {
    Application::onReturn.Remove(this, &UI::OpenMenuOnReturn);
}

// A player back from elsewhere finds the game paused (a minigame is not lost in the
// background) and goes on with a tap; only where the player could have opened the menu.
void UI::OpenMenuOnReturn() {
    // The button is also inactive while ShowSecretHolder has it hidden, so a return during that
    // time does not open the menu.
    if (menuisShowing || !menuButton->ActiveInHierarchy()) return;
    ToggleMenu();
}

// An index past the end or an empty slot is logged and skipped: with three slots, index 3 only
// leaves a log line.
void UI::AcquireSlot(size_t index) {
    if (index < lagartijas.size() && lagartijas[index])
        lagartijas[index]->Acquire();
    else
        Log(Object()->name + ": UI has no lagartijas slot " + std::to_string(index));
}

void UI::SetMenuIn(const Ref<SceneObject>& panel, bool value) {
    panel->GetComponent<ParamAnimator>()->SetBool("MenuIn", value);
}

void UI::ToggleMenu() {
    menuisShowing = !menuisShowing;
    // Only the minigame stops behind the menu; the story level runs on.
    if (MG_Manager::instance && MG_Manager::instance->Object()->IsAlive()) {
        // The flag is already flipped, so true means the menu is just opening.
        if (menuisShowing)
            MG_Manager::Pause();
        else
            MG_Manager::Unpause();
    }
    SetMenuIn(menu, menuisShowing);
    SetMenuIn(secretHolder, menuisShowing);
}

// Takes the menu button away while the secrets are shown; HideSecretHolder gives it back after 4 +
// 0.7 seconds.
void UI::ShowSecretHolder() {
    menuButton->SetActive(false);
    SetMenuIn(secretHolder, true);
    StartSequence(HideSecretHolder());
}

Sequence UI::HideSecretHolder() {
    co_await WaitSeconds(4);
    SetMenuIn(secretHolder, false);
    // Lets the panel slide out before the button returns.
    co_await WaitSeconds(0.7);
    menuButton->SetActive(true);
}

void UI::AddLagartija(int index) {
    StartSequence(_ShowSecrets());
    // A negative index is stopped before the cast, which would turn -1 into a huge size_t.
    if (index < 0)
        Log(Object()->name + ": UI.AddLagartija with a negative index");
    else
        AcquireSlot(static_cast<size_t>(index));
}

// Unlike HideSecretHolder, this leaves the menu button alone and takes its display time from a
// field.
Sequence UI::_ShowSecrets() {
    SetMenuIn(secretHolder, true);
    co_await WaitSeconds(secretsDisplayTime);
    SetMenuIn(secretHolder, false);
}

void UI::RestartGame() {
    auto* restarter = LevelRestarter::Instance();
    auto* bear = Engine::Get().FindObjectOfType<BearControl>();
    // The restart goes by the checkpoint the bear holds at this moment, hence the need for both
    // objects. The checkpoint is dereferenced, so it must be set by then.
    if (restarter && bear)
        restarter->Restart(*bear->checkpoint);
    else
        Log(Object()->name + ": UI.RestartGame needs a LevelRestarter and a BearControl");
}

void UI::ExitGame() {
    Application::Quit();
}

void UI::ReturnToMenu() {
    // The restart state is not touched here; MainMenu::Start calls MainMenuReturn once the menu
    // scene runs.
    Engine::Get().LoadScene("MainMenu");
}

// pawOff is not a required field, so a scene without it gets a log line instead of the trigger.
void UI::HideMenuPaw() {
    if (pawOff)
        pawOff->SetTrigger("off");
    else
        Log(Object()->name + ": UI has no pawOff");
}
