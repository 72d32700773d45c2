#pragma once
#include <memory>
#include <string>

#include "engine/content/ContentErrors.h"
#include "engine/scene/Engine.h"

// Scene files: `{"format": 1, "name": ..., "objects": [...]}`, each object with an "id"
// and optionally "name", "parent" (an id), "tag", "active", "layer", "position",
// "rotation", "scale" and "components" (each {"type": ..., "enabled": ..., fields}).
// An object with "prefab": NAME instances prefabs/NAME.json: its objects are copied in
// with ids "ID/their id", the instance's keys set the first of them, and "overrides"
// ({their id: {object keys, "components": {"Type" or "Type#N": {fields}}}}) the others.
// Loading is strict: every problem is reported and a broken scene comes back null.
// The objects are built without running their hooks; Engine::Install runs them.
std::unique_ptr<Scene> LoadSceneText(const std::string& text, const std::string& fileForErrors,
                                     ContentErrors& errors);
// A prefab on its own: as a scene, but ids that name objects of the scenes that instance
// it (none here) are left empty.
std::unique_ptr<Scene> LoadPrefabText(const std::string& text, const std::string& fileForErrors,
                                      ContentErrors& errors);
std::unique_ptr<Scene> LoadSceneFile(const std::string& path, ContentErrors& errors);
// Loads scenes/NAME.json from the content folder; names that are not scene names are
// refused, so a name never reaches outside that folder.
SceneSource ContentSceneSource();
