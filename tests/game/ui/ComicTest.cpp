#include "game/ui/Comic.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
class ComicTest : public MenuTest {
protected:
    // Which panels show and whether Continue has come in (at its full size).
    std::string Shown() {
        std::string out;
        for (const char* panel : {"Panel1", "Panel2", "Panel3"})
            out += Find(panel)->ActiveSelf() ? "1" : "0";
        return out + (Find("Continue")->LocalScale().x >= 1 ? "C" : "-");
    }
    void Tap(Vec2 at) {
        engine->GetInput().BeginFrame();
        engine->GetInput().PointerPress(at);
        engine->RunFrame();
        engine->GetInput().BeginFrame();
        engine->GetInput().PointerRelease();
        engine->RunFrame();
    }
};
}  // namespace

// The panels come in one after another and Continue only after the last; a press on the
// page brings in the rest at once, and the next press, on Continue, starts the story.
TEST_F(ComicTest, PanelsComeInTurnAndAPressSkipsAhead) {
    Enter("Comic");
    EXPECT_EQ(Shown(), "100-");
    RunSeconds(1.7);
    EXPECT_EQ(Shown(), "110-");
    RunSeconds(1.6);
    EXPECT_EQ(Shown(), "111-");
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "111C");

    Enter("Comic");
    RunSeconds(0.5);
    Tap({640, 300});
    RunSeconds(0.4);
    EXPECT_EQ(Shown(), "111C");
    EXPECT_EQ(SceneName(), "Comic");
    Tap({1100, 645});  // Continue
    engine->RunFrame();
    EXPECT_EQ(SceneName(), "Escena1");
}
