#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animator/AnimatorController.h"
#include "engine/foundation/Entity.h"

class SceneObject;

// A controller's tracks resolved against one object tree: each track becomes a setter
// on the object or component it names. Resolved once, when the animator binds.
class AnimatorBinding {
public:
    struct Bound {
        const AnimatorTrack* track = nullptr;
        RefBase target;  // the object or component written
        std::function<void(Entity*, const float*)> apply;
        bool stepped = false;  // bools, ints and the active flag jump from key to key
    };

    // Resolves every clip's tracks and checks every event against the components of `root`.
    // Problems go to `errors` ("FILE: /pointer: message"); the tracks concerned are left out.
    void Bind(const AnimatorController& c, SceneObject* root);
    const std::vector<Bound>& Tracks(int clip) const { return _clips[clip]; }
    const std::vector<std::string>& Errors() const { return _errors; }

    // Writes the clip's tracks at time t (seconds within the clip).
    void Apply(int clip, float t) const;
    // The objects and components that the bound tracks write.
    void VisitTargets(const std::function<void(const RefBase&)>& visit) const;

private:
    bool BindTrack(const AnimatorTrack& t, SceneObject* root, Bound& out, std::string& why);
    bool BindField(const AnimatorTrack& t, SceneObject* obj, Bound& out, std::string& why);
    void CheckEvent(const std::string& file, const AnimatorEvent& e, SceneObject* root);
    std::vector<std::vector<Bound>> _clips;
    std::vector<std::string> _errors;
};

// Samples a track at time t: linear between keys, or the last key at or before t when stepped.
void SampleTrack(const AnimatorTrack& t, float time, bool stepped, float* out);
