#include <SDL.h>

#include "engine/render/Renderer2D.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {
struct WindowSize {
    int width, height;
};
// The smallest window the game supports, its logical size, and a 4K screen.
const WindowSize kSizes[] = {{405, 228}, {1280, 720}, {3840, 2160}};
const char* const kScenes[] = {"MainMenu", "Comic", "Credits", "Donate", "Bonus", "Logo"};
}  // namespace

// Every text of the menus, in both languages and at each window size, lies on the screen
// and within its control, measured with the glyphs as that size draws them.
TEST_F(MenuTest, TextsFitTheirControlsAndTheScreenAtEverySize) {
    std::vector<std::string> faults;
    for (const char* language : {"Spanish", "English"}) {
        Enter("MainMenu");
        Click(language);
        for (const WindowSize& size : kSizes) {
            std::string error;
            auto renderer = Renderer2D::CreateHeadless(size.width, size.height, error);
            ASSERT_TRUE(renderer) << error;
            // A logical pixel, and the output pixel a wrap width is rounded to.
            float slack = 1 + kScreenWidth / static_cast<float>(size.width);
            for (const char* scene : kScenes) {
                Enter(scene);
                RunSeconds(6);  // the comic's panels are all in, the logo's fade is over
                renderer->Render();
                for (const DrawItem& item : DrawList::Current().Items()) {
                    SDL_FRect box;
                    if (item.kind != ShapeKind::Text || !renderer->TextBox(item, box)) continue;
                    bool onScreen = box.x >= -slack && box.y >= -slack &&
                                    box.x + box.w <= kScreenWidth + slack &&
                                    box.y + box.h <= kScreenHeight + slack;
                    // Wrapping more lines than the control holds spills out of it too.
                    bool fits =
                        box.w <= 2 * item.radii.x + slack && box.h <= 2 * item.radii.y + slack;
                    if (!onScreen || !fits)
                        faults.push_back(std::string(scene) + " " + language + " " +
                                         std::to_string(size.width) + ": \"" + item.text + "\"" +
                                         (fits ? " off the screen" : " outside its control"));
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}
