#pragma once
#include "game/minigame/RunTowards.h"
#include "tests/game/minigame/MinigameKit.h"

// The minigame bear with the content rig, between end points at x = -6 and x = 6.
class BearTest : public MinigameTest {
public:
    void SetUp() override;
    std::string Anim() const;
    float TimeScale() const;
    void Hold(Key k, bool down);
    void Touch(float x);
    void Release();
    float X() const { return bear->Position().x; }

    MG_Manager* manager = nullptr;
    SceneObject* bear = nullptr;
    RigAnimation* rig = nullptr;
    RunTowards* control = nullptr;
};
