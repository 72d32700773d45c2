#pragma once
#include "game/minigame/MinigameBear.h"

// The arrow-keys-only control of the minigame bear: runs while a key is held, keeps its
// animation otherwise, and takes no notice of the pause or of bad items.
class MinigameControl : public MinigameBear {
public:
    COMPONENT_TYPE(MinigameControl)

    void GoTo(Vec3 position) override;
    void HandleComplete(AnimationEntry* entry) override;

    void Start() override;
    void Update() override;
};
