#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animator/AnimatorBinding.h"
#include "engine/animator/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/SceneComponent.h"

// Plays a controller's states on its object and children. Parameters steer the
// transitions; a trigger stays set until a transition that tests it fires.
class ParamAnimator;
// For a component's content check: reports at `field` when `animator` is set and its
// controller has no parameter `name` of `kind`, the one the component will set.
void CheckAnimatorParameter(const ParamAnimator* animator, const std::string& name, ParamKind kind,
                            const std::string& field, const ContentReport& report);

class ParamAnimator : public SceneComponent {
public:
    COMPONENT_TYPE(ParamAnimator)

    AssetRef<AnimatorController> controller;
    float speed = 1;  // multiplies every state's playback

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);

    // Jumps to a state at its start; an unknown name is logged and ignored.
    void Play(const std::string& stateName);
    // The current state's name ("" without a controller).
    std::string CurrentState();
    // Seconds played in the current state (speed-scaled, not wrapped).
    float StateTime() const { return _time; }
    // Binding problems of the current controller, also logged when found.
    const std::vector<std::string>& BindErrors();

    void AdvanceAnimation(float dt) override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    bool EnsureBound();
    int Param(const std::string& name, ParamKind kind, const char* what);
    void Set(int index, float value);
    void Enter(int state);
    bool Satisfied(const AnimatorTransition& t) const;
    void TryTransitions();
    void FireEvents(const AnimatorClip& clip, bool loop, float from, float to);
    void CallMethod(const AnimatorEvent& e);
    std::string Where() const;

    std::shared_ptr<const AnimatorController> _bound;
    AnimatorBinding _binding;
    std::vector<float> _values;
    int _state = -1;
    float _time = 0;
    bool _fresh = true;          // nothing of the state played yet: events at 0 are still due
    unsigned long _entries = 0;  // counts state entries, so that events can tell a change
};
