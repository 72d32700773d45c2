#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Links.h"
#include "engine/scene/Engine.h"

// A web page cannot quit: there the main menu's Exit and the pause menus' Quit are gone
// from the scene's first frame on; elsewhere they stay.
TEST(QuitButtons, AreHiddenWhereTheAppCannotQuitAndShownElsewhere) {
    struct Case {
        const char* scene;
        const char* button;
    } cases[] = {{"MainMenu", "Exit"}, {"Escena1", "Quit"}, {"Minijuego", "Quit"}};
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
            for (auto& o : engine.CurrentScene()->Objects())
                if (o->name == c.button) button = o.get();
            ASSERT_NE(button, nullptr) << c.scene;
            EXPECT_EQ(button->ActiveSelf(), canQuit) << c.scene << " " << canQuit;
        }
    }
    Application::Reset();
    EXPECT_TRUE(Application::CanQuit());  // this build is not the web's
}
