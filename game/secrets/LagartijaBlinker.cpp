/*
 * Chooses the sound for a newly marked secret from the state of the whole panel, and stores the
 * bonus when each slot is acquired. Start notes the time, and Blink stays quiet until kQuietTime
 * has passed since then.
 */
#include "game/secrets/LagartijaBlinker.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "engine/platform/Trace.h"
#include "game/ui/EventDrivenAudio.h"
#include "game/ui/LagartijaUI.h"
#include "game/ui/UI.h"

REGISTER_COMPONENT(LagartijaBlinker, SceneComponent) {
    t.Field("clip", &LagartijaBlinker::clip).Required();
    t.Field("todas", &LagartijaBlinker::todas).Required();
    t.Method("Blink", &LagartijaBlinker::Blink);
}

void LagartijaBlinker::Start() {
    _time = Time::Now();
}

namespace {
UI* PanelAbove(SceneObject* obj) {
    // The search begins at the object itself and takes the nearest UI on the way up.
    for (SceneObject* o = obj; o; o = o->Parent())
        if (UI* ui = o->GetComponent<UI>()) return ui;
    return nullptr;
}
}  // namespace

void LagartijaBlinker::Blink() {
    UI* ui = PanelAbove(Object());
    if (!ui) {
        Log(Object()->name + ": LagartijaBlinker has no UI above it");
        return;
    }
    // An unset slot counts as not acquired, so it holds back the bonus.
    bool all = std::all_of(ui->lagartijas.begin(), ui->lagartijas.end(),
                           [](const Ref<LagartijaUI>& slot) { return slot && slot->acquired; });
    // A call 1.5 seconds after Start ends here, without sound or stored bonus; one at 2 seconds
    // goes on.
    if (Time::Now() - _time < kQuietTime) return;
    if (!all) {
        EventDrivenAudio::Play(clip, 1);
        return;
    }
    EventDrivenAudio::Play(todas, 1);
    Prefs& prefs = Prefs::Get();
    // BonusMenu looks for this key by name, so the two spellings must stay the same.
    prefs.SetInt("bonus :D", 1);
    prefs.Save();
}
