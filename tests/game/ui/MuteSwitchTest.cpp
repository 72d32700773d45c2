#include "engine/canvas/UIText.h"
#include "game/ui/MuteSwitch.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
class MuteSwitchTest : public MenuTest {
protected:
    MuteSwitch* NewSwitch() {
        SceneObject* obj = engine->CreateObject("Sound");
        auto* text = obj->AddComponent<UIText>();
        auto* sw = obj->AddComponent<MuteSwitch>();
        sw->label = text;
        engine->RunFrame();
        return sw;
    }
    std::string Label(MuteSwitch* sw) { return sw->label->text; }
};
}  // namespace

// The switch flips music and effects together, is kept for the next run, and says its
// state in the chosen language.
TEST_F(MuteSwitchTest, TogglesTheSoundKeepsItAndSaysSoInEitherLanguage) {
    Prefs::Get().SetString("language", "english");
    MuteSwitch* sw = NewSwitch();
    EXPECT_EQ(Label(sw), "Sound: on");
    sw->Toggle();
    EXPECT_EQ(Label(sw), "Sound: off");
    EXPECT_TRUE(AudioDevice::Muted());
    StartEngine();  // a new run reads the settings from disk
    Prefs::Get().SetString("language", "spanish");
    sw = NewSwitch();
    EXPECT_EQ(Label(sw), "Sonido: no");
    sw->Toggle();
    EXPECT_EQ(Label(sw), "Sonido: sí");
    EXPECT_FALSE(AudioDevice::Muted());
}
