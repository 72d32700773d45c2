#pragma once
#include <vector>

#include "engine/scene/Engine.h"

class SpriteRenderer;

// Holds the bars' renderers for inspection in the scene; it does nothing at run time.
class DebugFranjas : public SceneComponent {
public:
    COMPONENT_TYPE(DebugFranjas)
    std::vector<Ref<SpriteRenderer>> rends;
};
