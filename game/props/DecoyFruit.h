#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class EatTheFruit;
class HojasPuzzle;
class Leaf;
class ParamAnimator;

// The fruit in a tree: each accepted tap drops the next leaf and shakes the rest; the tap
// that drops the last leaf lets the fruit fall.
class DecoyFruit : public SceneComponent {
public:
    COMPONENT_TYPE(DecoyFruit)
    CallbackList<> onLeafFall;
    CallbackList<> onFruitFall;
    Ref<EatTheFruit> eatTriggerer;
    std::vector<Ref<Leaf>> leaves;
    Ref<ParamAnimator> anim;
    float cooldown = 0.7f;
    Ref<HojasPuzzle> puzzle;
    std::vector<AssetRef<SoundClip>> bush;

    int Current() const { return _current; }

    void Update() override;
    void OnTapped() override;

private:
    void Rustle();
    void ShakeLeaves();

    int _current = 0;
    float _cooldown = 0;
};
