/*
 * Flips the audio device's mute state and writes the result on a label. The switch keeps no state
 * of its own: ShowState reads AudioDevice and the stored language on each call, so Toggle must
 * change the device first.
 */
#include "game/ui/MuteSwitch.h"

#include "engine/audio/AudioDevice.h"
#include "engine/canvas/UIText.h"
#include "engine/platform/Prefs.h"

REGISTER_COMPONENT(MuteSwitch, SceneComponent) {
    t.Field("label", &MuteSwitch::label).Required();
    t.Field("englishOn", &MuteSwitch::englishOn);
    t.Field("englishOff", &MuteSwitch::englishOff);
    t.Field("spanishOn", &MuteSwitch::spanishOn);
    t.Field("spanishOff", &MuteSwitch::spanishOff);
    t.Method("Toggle", &MuteSwitch::Toggle);
}

void MuteSwitch::Start() {
    ShowState();
}

void MuteSwitch::Toggle() {
    AudioDevice::SetMuted(!AudioDevice::Muted());
    ShowState();
}

void MuteSwitch::ShowState() {
    bool spanish = Prefs::Get().GetString("language") == "spanish";
    bool on = !AudioDevice::Muted();
    label->SetText(spanish ? (on ? spanishOn : spanishOff) : (on ? englishOn : englishOff));
}
