/*
 * Wires a manager to newly created scene objects and records the same life icons in the fixture,
 * so a second call appends its icons to that list instead of replacing the first ones.
 */
#include "tests/game/minigame/MinigameKit.h"

#include "engine/canvas/UIText.h"

MG_Manager* MinigameTest::AddManager(int icons, const std::string& name) {
    SceneObject* o = engine.CreateObject(name);
    auto* manager = o->AddComponent<MG_Manager>();
    for (int i = 0; i < icons; ++i) {
        lifeIcons.push_back(engine.CreateObject("Life" + std::to_string(i)));
        manager->vidasUI.emplace_back(lifeIcons.back());
    }
    SceneObject* screen = engine.CreateObject("FinalScreen");
    screen->SetActive(false);
    manager->pantallaFinal = screen;
    manager->comidaText = engine.CreateObject("FoodText")->AddComponent<UIText>();
    return manager;
}
