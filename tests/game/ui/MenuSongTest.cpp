/*
 * Checks that one menu song lives on across menu scenes, fades out on request and can be followed
 * by a new one. MenuSong::instance tells which object holds the song, and the recording device
 * tells what was started or stopped.
 */
#include "tests/game/ui/MenuTestScene.h"

namespace {
class MenuMusic : public MenuTest {
protected:
    // Counts songs still sounding; stopped plays stay in the device's list.
    int SongPlays() const {
        int n = 0;
        for (auto& p : audio->Plays()) n += p.clip == "menu_song" && !p.stopped;
        return n;
    }
};
}  // namespace

TEST_F(MenuMusic, ASecondMenuSceneKeepsTheFirstSong) {
    Enter("MainMenu");
    engine->RunFrame();
    MenuSong* first = MenuSong::instance.Get();
    ASSERT_TRUE(first);
    ASSERT_EQ(SongPlays(), 1);
    Enter("Credits");
    engine->RunFrame();
    EXPECT_EQ(MenuSong::instance.Get(), first);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(audio->Plays().size(), 1u);  // the new object never started its song
    EXPECT_EQ(SongPlays(), 1);
    EXPECT_EQ(engine->FindObjectsOfType<MenuSong>().size(), 1u);
}

TEST_F(MenuMusic, FadeOutStartsFromFullVolumeAndEndsTheObject) {
    Enter("MainMenu");
    engine->RunFrame();
    MenuSong* song = MenuSong::instance.Get();
    Speaker* speaker = song->speaker.Get();
    // Lowered first, so that the jump back to full volume can be seen.
    speaker->SetVolume(0.5f);
    song->FadeOut();
    EXPECT_GT(speaker->volume, 0.99f);
    Ref<SceneObject> object(song->Object());
    // 3 s at 60 frames a second: the volume reaches 0 on the 180th step.
    for (int frame = 1; frame < 179; ++frame) engine->RunFrame();
    EXPECT_TRUE(object);
    EXPECT_GT(speaker->volume, 0.0f);
    // FadeOut takes the first step itself and the loop adds 178, so 179 of 180 steps are done and
    // 1/180 is left.
    EXPECT_NEAR(speaker->volume, 1.0f / 180, 1e-3f);
    engine->RunFrame();
    EXPECT_EQ(speaker->volume, 0.0f);
    EXPECT_TRUE(object);
    // Summed without drift, the 180 steps make the whole 3 s: no 181st step.
    engine->RunFrame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(MenuSong::instance);
    EXPECT_EQ(SongPlays(), 0);
}

TEST_F(MenuMusic, AMenuEnteredAfterTheFadeStartsItsOwnSong) {
    Enter("MainMenu");
    Click("Minigame");
    // Just longer than the 3 s fade.
    RunSeconds(3.1);
    ASSERT_FALSE(MenuSong::instance);
    Enter("MainMenu");
    engine->RunFrame();
    EXPECT_TRUE(MenuSong::instance);
    EXPECT_EQ(SongPlays(), 1);
}
