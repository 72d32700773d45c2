#pragma once
#include <memory>
#include <string>

#include "engine/rig/RigData.h"

// The rig file, content/rigs/NAME.json:
//   "format": 1
//   "bones": [{"name", "parent" (an earlier bone), "x", "y", "rotation" (degrees),
//              "scale" [sx, sy], "length"}]                       parents before children
//   "shapes": [{"bone", "type": "ellipse" | "rectangle" | "rounded-rect" | "polygon",
//               "color" [r, g, b(, a)] in 0..1, "order" (draw order, ascending),
//               "shade" (the colour the fill runs into at its bottom; default flat),
//               "outline" {"width" (bone units), "color"} (default none),
//               ellipse: "center", "radii", "rotation"; rectangle: "center", "size",
//               "rotation"; rounded-rect: the same and "radius"; polygon: "points"}]
//               all in the bone's space
//   "animations": {NAME: {"duration" (default: the last key or event),
//                  "bones": {BONE: {"rotate": [{"time", "value"}],
//                                   "translate": [{"time", "x", "y"}],
//                                   "scale": [{"time", "x", "y"}]}},
//                  "events": [{"time", "name", "int", "float", "string"}]}}
// Keys blend linearly to the next key unless they carry "step": true; rotations and
// translations add to the rest pose, scales multiply it. Keys come in increasing time,
// events in non-decreasing time. Unknown keys are errors.
namespace RigLoader {
// Parses a rig file's text. On failure returns null and sets `error` to
// "FILE: /json/pointer: message".
std::shared_ptr<RigData> Parse(const std::string& text, const std::string& file,
                               std::string& error);
}  // namespace RigLoader
