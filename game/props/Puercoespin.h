#pragma once
#include "engine/scene/Engine.h"

class Cazador;
class RigAnimation;
class RigState;
struct AnimationEntry;

// The sleeping porcupine: the first tap makes it stir and doze off again, the second
// wakes it with a start, which frightens the hunter. Taps while it moves are ignored.
class Puercoespin : public SceneComponent {
public:
    COMPONENT_TYPE(Puercoespin)
    Ref<RigAnimation> anim;
    bool awake = false;
    Ref<Cazador> hunter;

    void OnTapped() override;
    void HandleComplete(AnimationEntry* entry);
    void HandleComplete2(AnimationEntry* entry);

private:
    void Wake(const char* animation, void (Puercoespin::*then)(AnimationEntry*));
    void Sleep(void (Puercoespin::*handler)(AnimationEntry*), bool nowAwake);

    RigState* _anim = nullptr;
    bool _blocked = false;
};
