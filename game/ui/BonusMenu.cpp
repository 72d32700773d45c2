/*
 * Shows one of two objects at start, by whether the bonus key is stored.
 */
#include "game/ui/BonusMenu.h"

#include "engine/platform/Prefs.h"

REGISTER_COMPONENT(BonusMenu, SceneComponent) {
    t.Field("yes", &BonusMenu::yes).Required();
    t.Field("no", &BonusMenu::no).Required();
}

void BonusMenu::Start() {
    // The key's presence decides; its value is not read.
    bool earned = Prefs::Get().HasKey("bonus :D");
    yes->SetActive(earned);
    no->SetActive(!earned);
}
