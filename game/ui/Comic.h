#pragma once
#include <vector>

#include "engine/foundation/Entity.h"
#include "engine/math/Vec.h"
#include "engine/scene/SceneComponent.h"

class SceneObject;

// The intro comic: its panels come in one after another, each with a short zoom and
// drop, their captions with them; Continue pops up after the last one. A tap anywhere
// but on Continue brings in everything still to come at once. Continue starts the story
// level, fading the menu music out.
class Comic : public SceneComponent {
public:
    COMPONENT_TYPE(Comic)
    std::vector<Ref<SceneObject>> panels;  // in story order
    Ref<SceneObject> continueButton;
    float panelSeconds = 1.6f;  // from one panel's entrance to the next one's
    float enterSeconds = 0.5f;  // how long a panel's zoom and drop take

    void Start() override;
    void Update() override;
    void StartEscena1();
    // Everything still to come comes in now.
    void SkipAhead();

private:
    float ContinueTime() const;
    void PoseAll();
    void Pose(SceneObject* o, Vec2 rest, float progress, float zoom, Vec2 drop);
    bool PressIsOnContinue() const;

    std::vector<Vec2> _rest;  // each panel's place once in
    Vec2 _continueRest;
    float _clock = 0;
};
