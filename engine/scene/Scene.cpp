#include "engine/scene/Scene.h"

Scene::~Scene() {
    // Children before parents is not needed: objects only hold raw links to each other.
    _graveyard.clear();
    _objects.clear();
}

SceneObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : _objects)
        if (o->name == objectName && o->IsAlive()) return o.get();
    return nullptr;
}
