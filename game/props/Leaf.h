#pragma once
#include "engine/scene/Engine.h"

class ParamAnimator;

// One leaf of a fruit tree: wiggles while it hangs, falls once and then ignores everything.
class Leaf : public SceneComponent {
public:
    COMPONENT_TYPE(Leaf)
    Ref<ParamAnimator> anim;

    void Wiggle();
    void Fall();
    bool Fell() const { return _fell; }

private:
    bool _fell = false;
};
