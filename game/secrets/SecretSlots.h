#pragma once
#include <string>

#include "engine/reflect/Registry.h"

class SceneObject;

// The secret slots as the lizards see them: a slot number is shared by a lizard, its icon on
// the panel and the restart keeper's found flags.
namespace SecretSlots {
// Slots before the first restart; the panel of every story level has this many icons.
constexpr int kCount = 5;

// Whether slot `index` was found before the last restart (false with no restart keeper).
bool FoundBeforeRestart(int index);
// Tells the scene's panel that `finder` found slot `index`.
void Report(SceneObject* finder, int index);
// Reports at `field` a slot number outside the panel.
void CheckSlot(int index, const std::string& field, const ContentReport& report);
}  // namespace SecretSlots
