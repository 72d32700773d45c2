/*
 * Plays an AnimatorController on a scene object as a state machine. Setters store parameter values
 * in _values, which runs parallel to the controller's parameter list. AdvanceAnimation then takes
 * at most one transition, moves the time on, calls the events passed and writes the clip's tracks
 * through the binding. Binding is lazy: EnsureBound must run before _state, _values or _binding is
 * used, and it starts afresh when the controller asset changes. Event methods can change the state
 * in mid-frame, which is noticed through the _entries counter.
 */
#include "engine/animator/ParamAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

namespace {
// The controller's tracks and events against this object and its children, as loaded.
void CheckBinding(ParamAnimator& a, const ContentReport& report) {
    if (!a.controller) return;
    // A temporary binding, so that checking content leaves the component's own playback state
    // alone.
    AnimatorBinding binding;
    binding.Bind(*a.controller.Get(), a.Object());
    for (const std::string& e : binding.Errors()) report("controller", e);
}
}  // namespace

REGISTER_COMPONENT(ParamAnimator, SceneComponent) {
    t.Field("controller", &ParamAnimator::controller);
    t.Check(&CheckBinding);
    t.Field("speed", &ParamAnimator::speed);
    t.Method("SetTrigger", &ParamAnimator::SetTrigger);
    t.Method("ResetTrigger", &ParamAnimator::ResetTrigger);
    t.Method("Play", &ParamAnimator::Play);
}

namespace {
// A runaway playback rate must not turn one frame into millions of loop passes.
constexpr int kMaxLoopPassesPerFrame = 64;

const char* KindName(ParamKind k) {
    switch (k) {
        case ParamKind::Bool:
            return "bool";
        case ParamKind::Trigger:
            return "trigger";
        case ParamKind::Float:
            return "float";
        case ParamKind::Int:
            return "int";
    }
    return "?";
}
}  // namespace

// Checks that a parameter named in some component's field exists in the animator's controller and
// has the right kind, and reports against that field. Without an animator or controller there is
// nothing to compare with, so it stays silent.
void CheckAnimatorParameter(const ParamAnimator* animator, const std::string& name, ParamKind kind,
                            const std::string& field, const ContentReport& report) {
    if (!animator || !animator->controller) return;
    const AnimatorController& c = *animator->controller.Get();
    int i = c.FindParameter(name);
    if (i < 0)
        report(field, c.file + " has no parameter \"" + name + "\"");
    else if (c.parameters[static_cast<size_t>(i)].kind != kind)
        report(field, c.file + ": parameter \"" + name + "\" is a " +
                          KindName(c.parameters[static_cast<size_t>(i)].kind) + ", not a " +
                          KindName(kind));
}

std::string ParamAnimator::Where() const {
    return std::string("ParamAnimator on ") + (Object() ? Object()->name : "?");
}

// Compares asset pointers, so it costs little when nothing has changed. A new controller resets
// the parameters to their defaults and enters its default state, so values set for the old one are
// lost. Returns false without a controller; when it returns true, _state is a valid index.
bool ParamAnimator::EnsureBound() {
    if (controller.asset == _bound) return _bound != nullptr;
    _bound = controller.asset;
    _state = -1;
    if (!_bound) return false;
    _values.clear();
    for (auto& p : _bound->parameters) _values.push_back(p.defaultValue);
    _binding.Bind(*_bound, Object());
    // Binding errors are logged once per bind and do not stop playback, because the tracks
    // concerned are simply left out.
    for (auto& e : _binding.Errors()) Log(Where() + ": " + e);
    Enter(_bound->defaultState);
    return true;
}

// The bound tracks point into the animator's own object and children: reported, a
// destroyed animated object that nothing else refers to can be freed.
void ParamAnimator::VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const {
    _binding.VisitTargets(visit);
}

const std::vector<std::string>& ParamAnimator::BindErrors() {
    EnsureBound();
    return _binding.Errors();
}

// The shared lookup behind the setters and getters. It binds first, then logs a missing
// controller, unknown name or wrong kind and returns -1, on which setters do nothing and getters
// give false or 0. `what` names the calling method in the log.
int ParamAnimator::Param(const std::string& name, ParamKind kind, const char* what) {
    if (!EnsureBound()) {
        Log(Where() + ": " + what + " \"" + name + "\" without a controller");
        return -1;
    }
    int i = _bound->FindParameter(name);
    if (i < 0) {
        Log(Where() + ": " + what + ": " + _bound->file + " has no parameter \"" + name + "\"");
        return -1;
    }
    if (_bound->parameters[i].kind != kind) {
        Log(Where() + ": " + what + ": parameter \"" + name + "\" is a " +
            KindName(_bound->parameters[i].kind));
        return -1;
    }
    return i;
}

// Stores a value and writes a "param" trace line. The index must come from Param. ResetTrigger and
// TryTransitions clear triggers directly in _values, so those changes give no such line.
void ParamAnimator::Set(int index, float value) {
    _values[index] = value;
    const AnimatorParameter& p = _bound->parameters[index];
    TraceLine line("param");
    line.Str("obj", Object()->name).Str("name", p.name);
    switch (p.kind) {
        case ParamKind::Bool:
        case ParamKind::Trigger:
            line.Bool("value", value != 0);
            break;
        case ParamKind::Float:
            line.Num("value", value);
            break;
        case ParamKind::Int:
            line.Int("value", static_cast<long long>(value));
            break;
    }
}

void ParamAnimator::SetBool(const std::string& name, bool value) {
    int i = Param(name, ParamKind::Bool, "SetBool");
    if (i >= 0) Set(i, value ? 1.0f : 0.0f);
}
bool ParamAnimator::GetBool(const std::string& name) {
    int i = Param(name, ParamKind::Bool, "GetBool");
    return i >= 0 && _values[i] != 0;
}
void ParamAnimator::SetTrigger(const std::string& name) {
    int i = Param(name, ParamKind::Trigger, "SetTrigger");
    // The trigger stays set until a transition uses it or ResetTrigger clears it. Setting it twice
    // before then counts once.
    if (i >= 0) Set(i, 1);
}
void ParamAnimator::ResetTrigger(const std::string& name) {
    int i = Param(name, ParamKind::Trigger, "ResetTrigger");
    if (i >= 0) _values[i] = 0;
}
void ParamAnimator::SetFloat(const std::string& name, float value) {
    int i = Param(name, ParamKind::Float, "SetFloat");
    if (i >= 0) Set(i, value);
}
float ParamAnimator::GetFloat(const std::string& name) {
    int i = Param(name, ParamKind::Float, "GetFloat");
    return i >= 0 ? _values[i] : 0;
}
void ParamAnimator::SetInteger(const std::string& name, int value) {
    int i = Param(name, ParamKind::Int, "SetInteger");
    if (i >= 0) Set(i, static_cast<float>(value));
}
int ParamAnimator::GetInteger(const std::string& name) {
    int i = Param(name, ParamKind::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(_values[i]) : 0;
}

// Switches at once, without looking at transitions or conditions. Naming the current state
// restarts it. The new pose is written by the next AdvanceAnimation.
void ParamAnimator::Play(const std::string& stateName) {
    if (!EnsureBound()) {
        Log(Where() + ": Play \"" + stateName + "\" without a controller");
        return;
    }
    int s = _bound->FindState(stateName);
    if (s < 0) {
        Log(Where() + ": Play: " + _bound->file + " has no state \"" + stateName + "\"");
        return;
    }
    Enter(s);
}

std::string ParamAnimator::CurrentState() {
    return EnsureBound() ? _bound->states[_state].name : "";
}

// _fresh lets events at time 0 fire. _entries grows even when the same state is entered again,
// which comparing _state before and after would miss.
void ParamAnimator::Enter(int state) {
    _state = state;
    _time = 0;
    _fresh = true;
    ++_entries;
}

// True when every condition holds and the exit time, if there is one, has been reached. An empty
// condition list leaves the exit time to decide alone.
bool ParamAnimator::Satisfied(const AnimatorTransition& t) const {
    using M = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        float v = _values[c.parameter];
        bool ok = c.mode == M::Trigger   ? v != 0
                  : c.mode == M::Equals  ? (v != 0) == (c.value != 0)
                  : c.mode == M::Greater ? v > c.value
                                         : v < c.value;
        if (!ok) return false;
    }
    if (t.exitTime < 0) return true;
    float length = _bound->clips[_bound->states[_state].clip].length;
    // _time is not wrapped when a clip loops, so with length 2 an exitTime of 1.5 is met at 3
    // seconds, half way through the second pass. The length test avoids a division by zero and
    // lets an empty clip exit at once.
    return length <= 0 || _time / length >= t.exitTime;
}

// Any-state transitions come first; one transition at most per frame.
void ParamAnimator::TryTransitions() {
    using M = AnimatorCondition::Mode;
    // Pass 0 looks at any-state transitions and pass 1 at those leaving the current state. Within
    // a pass the first satisfied one in file order wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : _bound->transitions) {
            if ((pass == 0) != (t.from < 0) || (t.from >= 0 && t.from != _state)) continue;
            bool usesTrigger =
                std::any_of(t.conditions.begin(), t.conditions.end(),
                            [](const AnimatorCondition& c) { return c.mode == M::Trigger; });
            // Re-entering the playing state would hold it at its start; only a trigger asks for
            // that.
            if (t.from < 0 && t.to == _state && !usesTrigger) continue;
            if (!Satisfied(t)) continue;
            // Uses up the triggers of the transition taken. Triggers that only other transitions
            // ask for stay set for a later frame.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == M::Trigger) _values[c.parameter] = 0;
            Enter(t.to);
            return;
        }
    }
}

void ParamAnimator::CallMethod(const AnimatorEvent& e) {
    // Gathered before the first call, because a called method may change the object's component
    // list. Entries that have become null by their turn are skipped.
    std::vector<Ref<SceneComponent>> targets;
    for (auto& c : Object()->Components()) targets.emplace_back(c.get());
    for (auto& c : targets) {
        if (!c) continue;
        const MethodInfo* m = c->Type() ? c->Type()->FindMethod(e.method) : nullptr;
        // Every component with a method of this name and argument kind is called, not just the
        // first one.
        if (m && m->arg == e.arg.kind) m->invoke(c.Get(), e.arg);
    }
}

// Calls the events in (from, to], and at `from` itself while the state is fresh. Looping
// clips repeat their events on every pass.
void ParamAnimator::FireEvents(const AnimatorClip& clip, bool loop, float from, float to) {
    unsigned long entry = _entries;
    float length = clip.length;
    int first = 0, last = 0;
    if (loop && length > 0) {
        // With length 2, from 1.5 and to 4.5, the passes are 0 to 2. An event at 1 then falls at
        // 1, 3 and 5, and only 3 is due. A clip that does not loop has pass 0 alone.
        first = static_cast<int>(std::floor(from / length));
        last = std::min(static_cast<int>(std::floor(to / length)), first + kMaxLoopPassesPerFrame);
    }
    for (int pass = first; pass <= last; ++pass) {
        for (const AnimatorEvent& e : clip.events) {
            float at = e.time + static_cast<float>(pass) * length;
            // Leaving out `from` keeps an event that ended the last frame's span from firing
            // twice. A fresh state has no earlier frame, so its start counts too.
            bool due = (at > from || (_fresh && at >= from)) && at <= to;
            if (!due) continue;
            CallMethod(e);
            if (_entries != entry || !IsAlive()) return;  // an event changed the state
        }
    }
}

void ParamAnimator::AdvanceAnimation(float dt) {
    if (!EnsureBound()) return;
    std::shared_ptr<const AnimatorController> hold = _bound;  // events may swap the controller
    // Runs before the time moves, so exit times are judged on the time the last frame reached, and
    // a state entered here already plays for this frame's dt.
    TryTransitions();
    const AnimatorState& s = hold->states[_state];
    const AnimatorClip& clip = hold->clips[s.clip];
    float rate = speed * s.speed * (s.speedParameter >= 0 ? _values[s.speedParameter] : 1.0f);
    // Clips only play forwards; a negative rate holds them.
    float from = _time;
    _time += dt * std::max(rate, 0.0f);
    unsigned long entry = _entries;
    FireEvents(clip, s.loop, from, _time);
    // An event entered a state or swapped the controller, so `s` and `clip` are out of date.
    // Writing their tracks would show the old state's pose, and clearing _fresh would lose the new
    // state's events at time 0.
    if (_entries != entry || _bound != hold) return;
    _fresh = false;
    // At _time 5 in a clip of length 2, a looping state samples at 1, while one that does not loop
    // stays at its end, 2.
    float at = clip.length <= 0 ? 0
               : s.loop         ? std::fmod(_time, clip.length)
                                : std::min(_time, clip.length);
    _binding.Apply(s.clip, at);
}
