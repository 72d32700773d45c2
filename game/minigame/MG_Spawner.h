#pragma once
#include <vector>

#include "engine/scene/Engine.h"

// Drops a random item from its list somewhere along a band across the top, after a wait
// that shortens over the first five minutes of play.
class MG_Spawner : public SceneComponent {
public:
    COMPONENT_TYPE(MG_Spawner)
    std::vector<Ref<SceneObject>> objects;
    float Xoffset = 0;
    float hardcoreMode = 0;
    Vec3 offset;

    void Start() override;
    void Update() override;
    Sequence SpawnObject();

private:
    void Spawn();
};
