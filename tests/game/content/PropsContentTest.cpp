#include <gtest/gtest.h>

#include "engine/content/SceneLoader.h"
#include "engine/scene/Engine.h"

// A prop of the first two screens whose scene leaves a reference it needs empty is refused
// at load time, naming the object and the field, rather than crashing at the first tap.
TEST(PropsContent, MissingReferencesAreErrorsThatNameTheField) {
    struct Case {
        const char* type;
        const char* field;
    };
    const Case cases[] = {
        {"SnakeFruit", "hiss"},
        {"Hiss", "speaker"},
        {"SnakeAttackCinematic", "climb"},
        {"ClimbCinematic", "noReturnGuardian"},
        {"EatTheFruit", "walkTarget"},
        {"Complainer", "raycaster"},
        {"DecoyFruit", "anim"},
        {"FrontTriggeredCinematic", "triggerer"},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string text = std::string(R"({"format": 1, "name": "T", "objects": [)") +
                           R"({"id": "prop", "name": "Prop", "components": [{"type": ")" + c.type +
                           R"("}]}]})";
        ContentErrors errors;
        EXPECT_FALSE(LoadSceneText(text, "T.json", errors));
        std::string want = std::string("/objects/0/components/0/") + c.field;
        EXPECT_NE(errors.Text().find(want), std::string::npos) << errors.Text();
    }
}
