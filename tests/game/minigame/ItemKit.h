#pragma once
#include "game/minigame/MG_Object.h"
#include "tests/game/minigame/MinigameKit.h"

// A floor, a bear and items that fall on them, with the main camera's shake.
class ItemTest : public MinigameTest {
public:
    void SetUp() override;
    // A falling item at `pos`: a circle on a body, its catch sound on a speaker, and a rig
    // for bad ones.
    MG_Object* AddItem(Vec2 pos, bool bad);
    // Frames until the item's collider is switched off (or `limit`).
    int FallUntilHit(MG_Object* item, int limit = 300);
    bool Hidden(MG_Object* item) const;
    bool Shaking() const;

    MG_Manager* manager = nullptr;
    LagartijaManager* row = nullptr;
    SceneObject* bear = nullptr;
    SceneObject* splash = nullptr;
    SceneObject* camera = nullptr;
};
