/*
 * Compares saved scenes with exact text, once for a fixture that was loaded and once for a scene
 * built in code. Saving must give back what was read, write only what differs from the defaults,
 * and produce text that loads and saves again unchanged.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneSaver.h"
#include "tests/engine/content/ContentProbes.h"

TEST(SceneSaver, LoadingThenSavingGivesTheSameBytes) {
    Engine engine;
    std::string path = std::string(FB_SOURCE_DIR) + "/tests/fixtures/scenes/Good.json";
    auto text = ContentFiles::Read(path);
    ASSERT_TRUE(text);
    ContentErrors errors;
    auto scene = LoadSceneText(*text, path, errors);
    ASSERT_TRUE(scene) << errors.Text();
    // The fixture must itself be laid out just as the saver writes, spacing and key order
    // included.
    EXPECT_EQ(SaveSceneText(*scene), *text);
    // Installing (creation hooks) changes nothing that is saved.
    engine.Install(std::move(scene));
    EXPECT_EQ(SaveSceneText(*engine.CurrentScene()), *text);
}

TEST(SceneSaver, CodeBuiltSceneGetsStableIdsAndOnlyChangedFields) {
    Engine engine;
    Scene* scene = engine.NewScene("Built");
    SceneObject* box = engine.CreateObject("Box");
    SceneObject* box2 = engine.CreateObject("Box", box);
    SceneObject* odd = engine.CreateObject("My box!");
    odd->id = "Box-2";  // a loaded id is kept, so the generated one steps past it
    box2->SetLocalPosition({0.1f, -2, 0});
    auto* k = box->AddComponent<ProbeKinds>();
    k->count = 4;
    k->aim = odd->AddComponent<ProbeTarget>();
    k->home.wait = 2;
    // Callbacks cannot be expressed in the file, so the expected text has no onDone.
    k->onDone.Add(k, &ProbeKinds::Finish);
    // Outside this scene, so it cannot be written as an id.
    SceneObject* keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    k->group = {box2, keeper};
    box2->AddComponent<ProbeTarget>()->SetEnabled(false);

    // "Box" goes to the first object and "Box-2" is taken, so the second box becomes "Box-3". Its
    // name is written because it differs from the id, and its z of 0 is dropped from the position.
    const char* expected = R"({
  "format": 1,
  "name": "Built",
  "objects": [
    {
      "id": "Box",
      "components": [
        {
          "type": "ProbeKinds",
          "count": 4,
          "aim": "Box-2",
          "home": {
            "wait": 2
          },
          "group": [
            "Box-3",
            null
          ]
        }
      ]
    },
    {
      "id": "Box-3",
      "name": "Box",
      "parent": "Box",
      "position": [0.1, -2],
      "components": [
        {
          "type": "ProbeTarget",
          "enabled": false
        }
      ]
    },
    {
      "id": "Box-2",
      "name": "My box!",
      "components": [
        {
          "type": "ProbeTarget"
        }
      ]
    }
  ]
}
)";
    std::string saved = SaveSceneText(*scene);
    EXPECT_EQ(saved, expected);
    // A second save must not hand out new ids.
    EXPECT_EQ(SaveSceneText(*scene), saved);
    ContentErrors errors;
    auto again = LoadSceneText(saved, "saved.json", errors);
    ASSERT_TRUE(again) << errors.Text();
    // The null left for the outside object reads back as an empty reference.
    EXPECT_EQ(SaveSceneText(*again), saved);
}
