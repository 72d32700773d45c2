#pragma once
#include "engine/audio/SoundClip.h"
#include "engine/content/AssetRef.h"
#include "engine/scene/Engine.h"

class Body2D;

// A falling item of the minigame: food, or a bad item (`malo`). It scores by what it
// touches, freezes while the game is paused and vanishes when the game ends.
class MG_Object : public SceneComponent {
public:
    COMPONENT_TYPE(MG_Object)
    AssetRef<SoundClip> cae;
    Ref<SceneObject> particulas;
    bool malo = false;

    void Pause();
    void Unpause();
    Sequence DestroyThis();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Contact& contact) override;

private:
    Vec2 _velocity;
    float _gravityScale = 0;
    void Caught();
    void Dropped();
    void Splash();
    void Hide();
    void SetRigSpeed(float speed);
};
