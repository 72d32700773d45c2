#pragma once
#include <memory>
#include <string>

#include "engine/rig/RigData.h"

namespace RigLoader {
// Parses a rig file's text. On failure returns null and sets `error` to
// "FILE: /json/pointer: message".
std::shared_ptr<RigData> Parse(const std::string& text, const std::string& file,
                               std::string& error);
}  // namespace RigLoader
