#pragma once
#include "engine/content/ContentErrors.h"

// Loads every scene, prefab, rig and animator controller of the content folder, as the
// game would, and collects every problem once (a prefab's error shows once however many
// scenes instance it). Prefabs that no scene instances are read on their own.
void CheckContent(ContentErrors& errors);
