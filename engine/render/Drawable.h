#pragma once
#include "engine/render/DrawList.h"
#include "engine/scene/SceneComponent.h"

// A component that draws: each frame the backend asks every visible one, on an active
// object, to add its items to the frame's list.
class Drawable : public SceneComponent {
public:
    COMPONENT_TYPE(Drawable)
    int sortingOrder = 0;
    bool visible = true;

    virtual void Submit(DrawList& list) = 0;
};
