#pragma once
#include <optional>
#include <string>

#include "engine/content/ContentErrors.h"

// The canonical text of a content file. Scenes and prefabs (documents with "objects")
// must load without an error and keep only what differs from defaults; other documents
// (rigs, controllers) keep their keys and get the layout. Nullopt, with the errors, when
// the file does not load, or when it names the script that writes it (a "generator" key)
// and is not as that script lays it out.
std::optional<std::string> NormalizeContentText(const std::string& text, const std::string& file,
                                                ContentErrors& errors);
