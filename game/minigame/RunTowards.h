#pragma once
#include "game/minigame/MinigameBear.h"

struct RigEvent;

// The minigame bear's full control: a held touch on a screen half or the arrow keys run
// it, it sits when idle, flinches at bad items, and obeys the pause.
class RunTowards : public MinigameBear {
public:
    COMPONENT_TYPE(RunTowards)

    void GoTo(Vec3 position) override;
    void HandleComplete(AnimationEntry* entry) override;
    void CatchBearEvent(AnimationEntry* entry, RigEvent* event);
    void Pause();
    void Unpause();
    Sequence CryForSpider();

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Contact& contact) override;

private:
    bool _moving = false;
    bool _gameOver = false;
    bool _canMove = true;
    void Sit();
    void ReadInput();
    void SetRigSpeed(float speed);
};
