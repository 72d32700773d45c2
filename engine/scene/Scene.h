#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

// The objects of one loaded scene, in creation order. Destroyed objects move to the
// graveyard, where they stay readable until nothing outside them refers to them, or
// until the scene is unloaded.
class Scene {
public:
    // Graves stay while something still points in: the graveyard takes room for many as
    // the scene is made, so that its graves do not allocate mid-game.
    explicit Scene(std::string name) : _name(std::move(name)) { _graveyard.reserve(kGraveRoom); }
    ~Scene();
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    size_t GraveyardSize() const { return _graveyard.size(); }
    SceneObject* Find(const std::string& objectName) const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneReader;
    static constexpr size_t kGraveRoom = 256;
    struct Grave {
        BlockVector<std::unique_ptr<SceneObject>> objects;
    };
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Grave> _graveyard;
};
