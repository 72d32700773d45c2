/*
 * Joins the lizards to the two places that know about secrets: the restart keeper, read for
 * earlier finds, and the scene's UI, told of new ones. When either is absent the calls do no harm
 * to the game's flow: the answer is false, or a line is logged.
 */
#include "game/secrets/SecretSlots.h"

#include "engine/platform/Trace.h"
#include "game/level/LevelRestarter.h"
#include "game/ui/UI.h"

namespace SecretSlots {

bool FoundBeforeRestart(int index) {
    LevelRestarter* restarter = LevelRestarter::Instance();
    if (!restarter) return false;
    // The limit is the keeper's own list, not kCount. Negative numbers are caught before the cast,
    // which would turn them into huge ones.
    if (index < 0 || static_cast<size_t>(index) >= restarter->acquired.size()) {
        Log("LevelRestarter has no secret slot " + std::to_string(index));
        return false;
    }
    return restarter->acquired[static_cast<size_t>(index)];
}

void Report(SceneObject* finder, int index) {
    if (UI* ui = Engine::Get().FindObjectOfType<UI>())
        ui->AddLagartija(index);
    else
        Log(finder->name + ": no UI to report the secret to");
}

void CheckSlot(int index, const std::string& field, const ContentReport& report) {
    // With kCount 5, slot 4 passes and slot 5 is reported as outside 0 to 4.
    if (index < 0 || index >= kCount)
        report(field, "slot " + std::to_string(index) + " is not one of the panel's " +
                          std::to_string(kCount) + " (0 to " + std::to_string(kCount - 1) + ")");
}

}  // namespace SecretSlots
