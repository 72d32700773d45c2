#include "game/ui/BonusMenu.h"

#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"

REGISTER_COMPONENT(BonusMenu, SceneComponent) {
    t.Field("yes", &BonusMenu::yes);
    t.Field("no", &BonusMenu::no);
}

void BonusMenu::Start() {
    bool earned = Prefs::Get().HasKey("bonus :D");
    auto show = [this](Ref<SceneObject>& look, const char* field, bool shown) {
        if (look)
            look->SetActive(shown);
        else
            Log("BonusMenu on \"" + Object()->name + "\": " + field + ": not set");
    };
    show(yes, "yes", earned);
    show(no, "no", !earned);
}
