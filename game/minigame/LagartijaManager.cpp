#include "game/minigame/LagartijaManager.h"

#include "game/minigame/LagartijaWalkCycle.h"

void LagartijaManager::Start() {
    lagartijas.clear();
    // Inactive subtrees hold no lizards of the row.
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto* lizard : o->GetComponents<LagartijaWalkCycle>()) lagartijas.emplace_back(lizard);
        for (SceneObject* child : o->Children()) collect(child);
    };
    collect(Object());
}

void LagartijaManager::Update() {
    if (Engine::Get().GetInput().KeyDown(Key::Space)) Fall();
}

void LagartijaManager::Fall() {
    if (_current >= static_cast<int>(lagartijas.size())) return;
    // A dropped lizard is never told anything again and destroys itself; letting go of it
    // here lets its object be freed once it has gone. The row keeps its length, the budget.
    if (lagartijas[_current]) lagartijas[_current]->Fall();
    lagartijas[_current].Reset();
    ++_current;
}

REGISTER_COMPONENT(LagartijaManager, SceneComponent) {
    t.Field("lagartijas", &LagartijaManager::lagartijas);
    t.Method("Fall", &LagartijaManager::Fall);
}
