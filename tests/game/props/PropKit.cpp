/*
 * Builds the scene that the prop tests share and steps it in whole frames. Derived fixtures call
 * SetUp first and add their props to the scene it opens. The audio device is installed before the
 * first speaker is created, and the recorder behind `device` is for use only until TearDown closes
 * the audio.
 */
#include "tests/game/props/PropKit.h"

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/Speaker.h"
#include "game/level/FranjasInteractionGuard.h"
#include "game/ui/EventDrivenAudio.h"
#include "tests/game/GameFixtures.h"

void PropTest::SetUp() {
    engine.NewScene("Props");
    device = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
    SceneObject* effects = engine.CreateObject("Effects");
    auto* audio = effects->AddComponent<EventDrivenAudio>();
    audio->speaker = effects->AddComponent<Speaker>();
    const std::pair<AssetRef<SoundClip> EventDrivenAudio::*, const char*> clips[] = {
        {&EventDrivenAudio::footstep, "footstep"},
        {&EventDrivenAudio::footstep2, "footstep2"},
        {&EventDrivenAudio::strongFootstep, "strong_footstep"},
        {&EventDrivenAudio::cry, "cry"},
        {&EventDrivenAudio::cryWtf, "cry_wtf1"},
        {&EventDrivenAudio::cryWtf2, "cry_wtf2"},
        {&EventDrivenAudio::hiss, "hiss"},
        {&EventDrivenAudio::fruit, "splash"},
    };
    for (auto [field, name] : clips) EXPECT_EQ((audio->*field).Load(name), "");
    blocker = engine.CreateObject("Input blocker");
    blocker->SetActive(false);
    SceneObject* guardObject = engine.CreateObject("Guard");
    // Kept inactive until it has both the bars' animator and the blocker it switches.
    guardObject->SetActive(false);
    auto* guard = guardObject->AddComponent<FranjasInteractionGuard>();
    guard->anim = MakeFranjas(engine);
    guard->guard = blocker;
    guardObject->SetActive(true);
}

void PropTest::TearDown() {
    AudioDevice::Close();
}

void PropTest::Run(double seconds) {
    // Rounds to the nearest frame, so 0.45 s is 27 frames and 0.32 s is 19. Plain truncation could
    // lose a frame to floating-point error.
    Frames(engine, static_cast<int>(seconds * 60 + 0.5));
}

std::vector<std::string> PropTest::Sounds() {
    std::vector<std::string> out;
    for (const auto& play : device->Plays()) out.push_back(play.clip);
    device->Clear();
    return out;
}

void PropTest::Block(bool blocked) {
    // Sets the bars' own parameter and leaves the blocker to the guard, which needs the frame
    // below to react. Each call therefore costs 1/60 s of game time.
    engine.FindObjectOfType<FranjasInteractionGuard>()->anim->SetBool("FranjasIn", blocked);
    engine.RunFrame();
}

SceneObject* PropTest::Child(SceneObject* parent, const std::string& name, Vec2 at) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->SetLocalPosition(Vec3(at));
    return o;
}

ParamAnimator* PropTest::Animated(const std::string& objectName, const std::string& controller,
                                  const std::vector<std::string>& children) {
    SceneObject* o = engine.CreateObject(objectName);
    for (const std::string& child : children) {
        SceneObject* parent = o;
        size_t from = 0;
        // "Leaves/Clump1": each step of a path is a child of the one before.
        for (size_t slash; (slash = child.find('/', from)) != std::string::npos; from = slash + 1) {
            std::string step = child.substr(from, slash - from);
            SceneObject* found = nullptr;
            for (SceneObject* c : parent->Children())
                if (c->name == step) found = c;
            parent = found ? found : Child(parent, step);
        }
        // The last step is created without looking for an existing one. "Leaves/Clump1" and
        // "Leaves/Clump2" share one "Leaves", but "Leaves" listed after them would make a second.
        Child(parent, child.substr(from));
    }
    auto* anim = o->AddComponent<ParamAnimator>();
    EXPECT_EQ(anim->controller.Load(controller), "");
    return anim;
}
