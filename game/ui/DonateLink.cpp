#include "game/ui/DonateLink.h"

#include "engine/platform/Links.h"
#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(DonateLink, SceneComponent) {
    t.Field("url", &DonateLink::url);
    t.Method("Donate", &DonateLink::Donate);
}

void DonateLink::Donate() {
    if (url.empty()) {
        Log("DonateLink on \"" + Object()->name + "\": url: not set");
        return;
    }
    Application::OpenURL(url);
}
