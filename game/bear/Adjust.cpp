/*
 * Only a contact whose object carries a BearControl uses up the zone; `_blocked` then makes later
 * entries return before touching the targets.
 */
#include "game/bear/Adjust.h"

#include "game/bear/BearControl.h"
#include "game/core/Util.h"

REGISTER_COMPONENT(Adjust, SceneComponent) {
    t.Field("targets", &Adjust::targets);
}

void Adjust::OnTriggerEnter(const Contact& contact) {
    if (_blocked || !contact.other->GetComponent<BearControl>()) return;
    _blocked = true;
    float y = contact.other->Position().y;
    for (Ref<SceneObject>& target : targets) Util::SetPosY(target.Get(), y);
}
