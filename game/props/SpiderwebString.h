#pragma once
#include "engine/scene/Engine.h"

class CreepySpider;
class LineRenderer;
class ParamAnimator;

// A spider's thread, drawn from its upper end (this object) down to the spider's body,
// which shares its parent; it can be broken.
class SpiderwebString : public SceneComponent {
public:
    COMPONENT_TYPE(SpiderwebString)
    Ref<LineRenderer> line;
    Ref<SceneObject> spider;
    Ref<ParamAnimator> decoyTarget;
    Ref<CreepySpider> manager;

    void Update() override;
    void Break();
};
