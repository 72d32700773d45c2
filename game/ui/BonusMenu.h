#pragma once
#include "engine/scene/SceneObject.h"

// The bonus screen: one look once every secret has been found (the stored "bonus :D"),
// another before.
class BonusMenu : public SceneComponent {
public:
    COMPONENT_TYPE(BonusMenu)
    Ref<SceneObject> yes;
    Ref<SceneObject> no;

    void Start() override;
};
