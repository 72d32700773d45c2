/*
 * Opens real windows on SDL's dummy driver and checks that full screen and window size carry over
 * to the next start. A restart is played by destroying the window, usually reopening Prefs from
 * the same folder, and opening a new window. Key presses go through SDL's event queue, so the
 * window's own event handling decides what they do.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"

namespace fs = std::filesystem;

namespace {
// A real window on SDL's dummy video driver, with its own settings folder.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a window opens, as SDL picks its video driver when video starts; this
        // way no display is needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() /
              ("fb_window_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        Prefs::Open(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<Window> Open() {
        auto window = std::make_unique<Window>();
        std::string error;
        EXPECT_TRUE(window->Open(error)) << error;
        return window;
    }
    // Queues a key event and lets the window poll it at once. The Input is thrown away, since the
    // tests look at the window's state. A window must be open first.
    void Press(Window& window, SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        Input input;
        window.PollEvents(input, nullptr, 0);
    }
    fs::path dir;
};
}  // namespace

TEST_F(WindowTest, F11AndAltEnterSwitchFullScreenAndTheNextStartKeepsIt) {
    auto window = Open();
    EXPECT_FALSE(window->FullScreen());
    Press(*window, SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window->FullScreen());
    // Destroying the window comes before Prefs is reopened, so the choice has to be on disk by
    // then.
    window.reset();
    Prefs::Open(dir.string());  // read back from the file
    window = Open();
    EXPECT_TRUE(window->FullScreen());
    Press(*window, SDLK_RETURN, KMOD_NONE);  // Enter alone is no switch
    EXPECT_TRUE(window->FullScreen());
    Press(*window, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->FullScreen());
    // The fallback is -1, so 0 shows that the switch back was stored and the key is not just
    // missing.
    EXPECT_EQ(Prefs::Get().GetInt("full screen", -1), 0);
}

TEST_F(WindowTest, TheNextStartOpensAtTheSizeTheWindowWasLeftAt) {
    auto window = Open();
    SDL_SetWindowSize(window->Sdl(), 900, 500);
    window.reset();
    Prefs::Open(dir.string());
    window = Open();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Sdl(), &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 500);
    // A size too small to play in is not kept.
    SDL_SetWindowSize(window->Sdl(), 40, 30);
    window.reset();
    window = Open();
    SDL_GetWindowSize(window->Sdl(), &w, &h);
    EXPECT_GE(w, 320);
    EXPECT_GE(h, 180);
}
