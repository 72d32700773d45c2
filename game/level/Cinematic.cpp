/*
 * Provides the shared steps of scripted scenes: traced start and finish events on static lists
 * common to all cinematics, the bars, and the arrival test behind WalkBearTo.
 */
#include "game/level/Cinematic.h"

#include <cmath>

#include "engine/animator/ParamAnimator.h"
#include "engine/platform/Trace.h"
#include "game/bear/BearControl.h"

REGISTER_COMPONENT(Cinematic, SceneComponent) {
    t.Field("franjas", &Cinematic::franjas);
}

namespace {
void TracePhase(const Cinematic& c, const char* phase) {
    TraceLine("cinematic")
        .Str("phase", phase)
        .Str("type", c.ComponentTypeName())
        .Str("obj", c.Object()->name);
}
}  // namespace

void Cinematic::TriggerStart() {
    if (!onStart.Empty()) onStart.Invoke();
}

void Cinematic::TriggerEnd() {
    if (!onFinish.Empty()) onFinish.Invoke();
}

void Cinematic::Execute(BearControl*) {}

void Cinematic::RaiseStart() {
    TracePhase(*this, "start");
    TriggerStart();
}

void Cinematic::RaiseFinish() {
    TracePhase(*this, "finish");
    TriggerEnd();
}

void Cinematic::SetBars(bool in) {
    // `franjas` is registered as optional, so a scene must have it set before calling this.
    franjas->SetBool("FranjasIn", in);
}

bool Cinematic::AlreadyThere(BearControl* bear, SceneObject* target) {
    // Height is ignored: with the target at x = 5, a bear at 5.005 counts as there and one at 5.02
    // does not.
    return std::fabs(bear->Object()->Position().x - target->Position().x) < 0.01f;
}
