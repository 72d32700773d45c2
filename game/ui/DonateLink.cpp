/*
 * Hands the url field, which the scene must supply, to the platform's link opener.
 */
#include "game/ui/DonateLink.h"

#include "engine/platform/Links.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(DonateLink, SceneComponent) {
    t.Field("url", &DonateLink::url).Required();
    t.Method("Donate", &DonateLink::Donate);
}

void DonateLink::Donate() {
    Application::OpenURL(url);
}
