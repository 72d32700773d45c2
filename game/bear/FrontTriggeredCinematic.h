#pragma once
#include "engine/scene/Engine.h"

class Cinematic;
class Raycaster;

// Starts a cinematic in the first frame in which the bear's feeler touches `triggerer`,
// and again only after the feeler has touched something else or nothing in between.
class FrontTriggeredCinematic : public SceneComponent {
public:
    COMPONENT_TYPE(FrontTriggeredCinematic)
    Ref<Cinematic> toTrigger;
    Ref<SceneObject> triggerer;
    Ref<Raycaster> raycaster;

    void Update() override;
    void VisitHeldReferences(const std::function<void(const RefBase&)>& visit) const override;

private:
    Ref<SceneObject> _buffer;
};
