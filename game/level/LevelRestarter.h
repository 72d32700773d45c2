#pragma once
#include <vector>

#include "game/core/CheckpointOwner.h"
#include "game/core/Singleton.h"

class BearControl;

// Restarts the level at a checkpoint by reloading its scene, carrying across the
// checkpoint's positions, the fact of the restart and the secrets found.
class LevelRestarter : public Singleton<LevelRestarter> {
public:
    COMPONENT_TYPE(LevelRestarter)
    Ref<BearControl> bear;
    Vec3 restartPosition;
    Vec3 cameraPosition;
    bool restarted = false;
    std::vector<bool> acquired = std::vector<bool>(5, false);

    void OnCreate() override;
    void Restart(const CheckpointOwner& checkpoint);
    void MainMenuReturn();

private:
    Sequence _EventuallyRestart();
};
