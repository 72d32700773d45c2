#pragma once
#include "engine/scene/SceneObject.h"

// Where a restart puts the bear and the main camera.
struct CheckpointOwner {
    Ref<SceneObject> respawnPoint;
    Ref<SceneObject> cameraPosition;
};
