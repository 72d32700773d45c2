/*
 * Compares what the raycaster reports each frame with what it reported the frame before, and
 * starts the cinematic when the report changes to the triggerer.
 */
#include "game/bear/FrontTriggeredCinematic.h"

#include "game/bear/Raycaster.h"
#include "game/level/Cinematic.h"

REGISTER_COMPONENT(FrontTriggeredCinematic, SceneComponent) {
    t.Field("toTrigger", &FrontTriggeredCinematic::toTrigger).Required();
    t.Field("triggerer", &FrontTriggeredCinematic::triggerer).Required();
    t.Field("raycaster", &FrontTriggeredCinematic::raycaster).Required();
}

void FrontTriggeredCinematic::Update() {
    SceneObject* seen = raycaster->blockedBy.Get();
    if (seen != _buffer.Get() && seen && seen == triggerer.Get()) toTrigger->Execute(nullptr);
    _buffer = seen;
}

void FrontTriggeredCinematic::VisitHeldReferences(
    const std::function<void(const RefBase&)>& visit) const {
    // The buffer is not among the registered fields, so it is reported here.
    visit(_buffer);
}
