#pragma once
#include <string>

class Scene;

// Writes a scene as LoadSceneText reads it: two-space indentation, one value a line,
// vectors and colours on one line, components holding only the fields that differ from
// a fresh instance of their type, references as object ids. Objects keep the id they
// were loaded with; objects made in code get one from their name, the same on every save.
std::string SaveSceneText(const Scene& scene);
