// The RigViewer scene's conductor: plays every animation of a rig in turn, sounds its
// events, bursts particles at each change and makes a sun shine by an animator parameter.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator/ParamAnimator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/rig/RigAnimation.h"
#include "engine/scene/Engine.h"

class RigShowcase : public SceneComponent {
public:
    COMPONENT_TYPE(RigShowcase)
    Ref<RigAnimation> rig;
    Ref<ParamAnimator> sun;
    Ref<ParticleEmitter> burst;
    Ref<Speaker> speaker;
    float loopSeconds = 1.6f;  // how long a looping animation is shown

    void Start() override {
        rig->State()->complete.Add(this, &RigShowcase::HandleComplete);
        rig->State()->event.Add(this, &RigShowcase::HandleEvent);
        if (const RigData* data = rig->rig.Get())
            for (auto& [name, anim] : data->animations) _names.push_back(name);
        Next();
    }

    // Bound to the viewer's button too.
    void Next() {
        if (_names.empty()) return;
        const std::string& name = _names[_index++ % _names.size()];
        bool loops = name == "walk" || name == "run" || name == "idle_sit";
        rig->State()->SetAnimation(0, name, loops);
        if (burst) burst->Play();
        if (sun) sun->SetBool("shine", _index % 2 == 0);
        StopSequences();
        if (loops) StartSequence(_NextAfterAWhile());
    }

private:
    void HandleComplete(AnimationEntry* entry) {
        if (!entry->loop) Next();
    }
    // Each event sounds the clip of the same name, if there is one.
    void HandleEvent(AnimationEntry*, RigEvent* event) {
        std::string clip = event->name;
        for (char& c : clip)
            if (c == ' ') c = '_';
        std::string error;
        auto sound = SoundClip::LoadAsset(clip, error);
        if (sound && speaker) speaker->PlayOneShot(sound.get(), 0.5f);
    }
    Sequence _NextAfterAWhile() {
        co_await WaitSeconds(loopSeconds);
        Next();
    }

    std::vector<std::string> _names;
    size_t _index = 0;
};

REGISTER_COMPONENT(RigShowcase, SceneComponent) {
    t.Field("rig", &RigShowcase::rig);
    t.Field("sun", &RigShowcase::sun);
    t.Field("burst", &RigShowcase::burst);
    t.Field("speaker", &RigShowcase::speaker);
    t.Field("loopSeconds", &RigShowcase::loopSeconds);
    t.Method("Next", &RigShowcase::Next);
}
