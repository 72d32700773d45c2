#include <gtest/gtest.h>

#include "app/ContentNormalizer.h"

namespace {
std::string Normalize(const std::string& text, const std::string& file = "scenes/T.json") {
    ContentErrors errors;
    auto out = NormalizeContentText(text, file, errors);
    EXPECT_TRUE(out) << errors.Text();
    return out.value_or("");
}

// What a fresh object or component would say anyway is left out; numbers are written as
// the floats they load as; fields follow their registered order; a button binding keeps
// only what differs from a fresh binding.
TEST(Normalize, KeepsOnlyWhatDiffersFromDefaults) {
    std::string in = R"({"format": 1, "name": "T", "objects": [
        {"id": "menu", "name": "menu", "tag": "Untagged", "active": true, "layer": 0,
         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1], "components": []},
        {"id": "button", "name": "Play", "position": [1.10000002, 2.0, 0], "components": [
          {"type": "UIButton", "enabled": true, "onClick": [
            {"boolArg": false, "method": "GoToScene", "component": "UISceneNavigator",
             "target": "menu2", "argKind": "string", "stringArg": "Comic", "floatArg": 0}]},
          {"type": "UIImage", "enabled": false, "color": [1, 0.5, 0, 1], "shape": "rect"}]},
        {"id": "menu2", "components": [{"type": "UISceneNavigator"}]}]})";
    EXPECT_EQ(Normalize(in), R"({
  "format": 1,
  "objects": [
    {
      "id": "menu"
    },
    {
      "id": "button",
      "name": "Play",
      "position": [1.1, 2],
      "components": [
        {
          "type": "UIButton",
          "onClick": [
            {
              "target": "menu2",
              "component": "UISceneNavigator",
              "method": "GoToScene",
              "argKind": "string",
              "stringArg": "Comic"
            }
          ]
        },
        {
          "type": "UIImage",
          "enabled": false,
          "color": [1, 0.5, 0]
        }
      ]
    },
    {
      "id": "menu2",
      "components": [
        {
          "type": "UISceneNavigator"
        }
      ]
    }
  ]
}
)");
}

// An instance's keys override its prefab, so even a default value there says something.
TEST(Normalize, KeepsEveryKeyOfAPrefabInstance) {
    std::string in = R"({"format": 1, "objects": [{"overrides": {"RestartKeeper": {"active": true}},
        "position": [0, 0, 0], "prefab": "RestartKeeper", "id": "keeper"}]})";
    EXPECT_EQ(Normalize(in), R"({
  "format": 1,
  "objects": [
    {
      "id": "keeper",
      "prefab": "RestartKeeper",
      "position": [0, 0, 0],
      "overrides": {
        "RestartKeeper": {
          "active": true
        }
      }
    }
  ]
}
)");
}

TEST(Normalize, RefusesAFileThatDoesNotLoad) {
    ContentErrors errors;
    EXPECT_FALSE(NormalizeContentText(R"({"format": 1, "objects": [{"id": "a", "colour": 1}]})",
                                      "scenes/T.json", errors));
    EXPECT_NE(errors.Text().find("/objects/0/colour"), std::string::npos) << errors.Text();
}
// A generated file is accepted as its script wrote it; one changed by hand is refused, not
// rewritten, since the next run of the script would lose the change.
TEST(Normalize, LeavesAGeneratedFileToItsScript) {
    std::string written =
        "{\n  \"generator\": \"tools/rigs/bush.py\",\n  \"format\": 1,\n"
        "  \"bones\": [\n    {\n      \"name\": \"root\",\n      \"x\": 0.1\n    }\n  ],\n"
        "  \"center\": [0, 1e-05]\n}\n";
    EXPECT_EQ(Normalize(written, "rigs/Bush.json"), written);

    ContentErrors errors;
    std::string edited = written;
    edited.replace(edited.find("0.1"), 3, "0.100000001");
    EXPECT_FALSE(NormalizeContentText(edited, "rigs/Bush.json", errors));
    EXPECT_EQ(
        errors.Text(),
        "rigs/Bush.json: /generator: edited after \"tools/rigs/bush.py\" wrote it; change that "
        "instead");
}
}  // namespace
