#pragma once
#include <string>

#include "engine/scene/SceneComponent.h"

// The donate page's link button. The address is content, set in the Donate scene.
class DonateLink : public SceneComponent {
public:
    COMPONENT_TYPE(DonateLink)
    std::string url;

    void Donate();
};
