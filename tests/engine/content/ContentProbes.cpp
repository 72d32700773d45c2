/*
 * Binds the probe types' members to the key names used in scene JSON, which is how the loader
 * fills them. The create-time records and the finished counter are left unbound, so they hold only
 * what the running code puts there. The saver test expects count, aim, home and group in the order
 * registered here.
 */
#include "tests/engine/content/ContentProbes.h"

std::shared_ptr<const ProbeSound> ProbeSound::LoadAsset(const std::string& name,
                                                        std::string& error) {
    // A search from position 0 matches only at the start, so "missing-roar" fails and "growl"
    // loads.
    if (name.rfind("missing", 0) == 0) {
        error = "no sound \"" + name + "\"";
        return nullptr;
    }
    return std::make_shared<const ProbeSound>(ProbeSound{name});
}

REGISTER_RECORD(ProbeStop) {
    r.Field("at", &ProbeStop::at);
    r.Field("wait", &ProbeStop::wait);
    r.Field("marker", &ProbeStop::marker);
    r.Field("codes", &ProbeStop::codes);
}

REGISTER_COMPONENT(ProbeTarget, SceneComponent) {
    t.Field("value", &ProbeTarget::value);
}

REGISTER_COMPONENT(ProbeKinds, SceneComponent) {
    t.Field("flag", &ProbeKinds::flag);
    t.Field("count", &ProbeKinds::count);
    t.Field("speed", &ProbeKinds::speed);
    t.Field("label", &ProbeKinds::label);
    t.Field("offset", &ProbeKinds::offset);
    t.Field("target", &ProbeKinds::target);
    t.Field("tint", &ProbeKinds::tint);
    t.Field("buddy", &ProbeKinds::buddy);
    t.Field("aim", &ProbeKinds::aim);
    t.Field("sound", &ProbeKinds::sound);
    t.Field("home", &ProbeKinds::home);
    t.Field("route", &ProbeKinds::route);
    t.Field("group", &ProbeKinds::group);
    t.Field("weights", &ProbeKinds::weights);
    t.Field("onDone", &ProbeKinds::onDone);
}
