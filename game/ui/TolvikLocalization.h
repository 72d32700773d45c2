#pragma once
#include <string>

#include "engine/scene/SceneComponent.h"

// A translated text: shows its Spanish or its English version on the text control of its
// object, after the stored "language" (anything but "spanish" reads as English).
class TolvikLocalization : public SceneComponent {
public:
    COMPONENT_TYPE(TolvikLocalization)
    std::string spanish;
    std::string english;

    void OnCreate() override;
    void UpdateLanguage();
};
