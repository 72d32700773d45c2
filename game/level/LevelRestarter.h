#pragma once
#include <string>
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
    void SnapshotSecrets();
    void TakePositions(const CheckpointOwner& checkpoint);
    void PlaceNewBear();
    SceneObject* MakePoint(const std::string& name, Vec3 position);

    // A second failure while the paw is closing must not start a second reload.
    bool _restarting = false;
    // The names of the checkpoint's points, given to the fresh points after the reload.
    std::string _respawnName;
    std::string _cameraName;
};
