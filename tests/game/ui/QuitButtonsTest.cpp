#include <gtest/gtest.h>

#include "engine/canvas/AnchoredRect.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Links.h"
#include "engine/scene/Engine.h"

// A web page cannot quit: there the main menu's Exit and the pause menus' Quit are gone
// from the scene's first frame on, and a pause menu closes Quit's row (the main menu's
// buttons stand on the canvas and keep their places); elsewhere they stay.
TEST(QuitButtons, AreHiddenWhereTheAppCannotQuitAndShownElsewhere) {
    struct Case {
        const char* scene;
        const char* button;
        const char* panel;  // and its height on the web
        float webHeight;
    } cases[] = {{"MainMenu", "Exit", "Play", 96},
                 {"Escena1", "Quit", "PauseMenu", 476},
                 {"Minijuego", "Quit", "MenuBox", 408}};
    for (bool canQuit : {false, true}) {
        for (const Case& c : cases) {
            Application::SetCanQuit(canQuit);
            Engine engine;
            ContentErrors errors;
            auto scene = LoadSceneFile(
                ContentFiles::Path(std::string("scenes/") + c.scene + ".json"), errors);
            ASSERT_TRUE(scene) << errors.Text();
            engine.Install(std::move(scene));
            SceneObject* button = nullptr;  // active or not
            SceneObject* panel = nullptr;
            for (auto& o : engine.CurrentScene()->Objects()) {
                if (o->name == c.button) button = o.get();
                if (o->name == c.panel) panel = o.get();
            }
            ASSERT_NE(button, nullptr) << c.scene;
            ASSERT_NE(panel, nullptr) << c.scene;
            EXPECT_EQ(button->ActiveSelf(), canQuit) << c.scene << " " << canQuit;
            if (!canQuit) {
                EXPECT_EQ(panel->GetComponent<AnchoredRect>()->sizeDelta.y, c.webHeight) << c.scene;
            }
        }
    }
    Application::Reset();
    EXPECT_TRUE(Application::CanQuit());  // this build is not the web's
}
