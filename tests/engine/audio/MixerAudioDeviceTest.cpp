/*
 * Runs real clips through the SDL_mixer device and checks voice ids, slots and volumes, partly by
 * asking SDL_mixer itself. Each test opens a device, loads clips by name, starts them and then
 * steers the voices by the ids that Start returned. When no device can be opened the test is
 * skipped, not failed, so a machine without audio still passes.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SoundClip.h"

// Runs against SDL's dummy audio driver: the mixer opens, mixes nothing audible.
TEST(MixerAudioDevice, StaleVoiceNeverStopsALaterSoundOnTheSameChannel) {
    std::string error;
    auto mixer = MixerAudioDevice::Open(error);
    if (!mixer) GTEST_SKIP() << error;
    auto song = SoundClip::LoadAsset("menu_song", error);
    ASSERT_TRUE(song) << error;
    VoiceId first = mixer->Start(PlayRequest{song.get(), 1, true, "a"});
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mixer->IsPlaying(first));
    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsPlaying(first));
    VoiceId second = mixer->Start(PlayRequest{song.get(), 0.5f, true, "b"});
    EXPECT_NE(second, first);
    // Stopping the old id again after its successor has started must leave the new voice alone,
    // even if both had the same slot. An id therefore has to differ from one start to the next and
    // can't be the slot number alone.
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(second));
    VoiceId third = mixer->Start(PlayRequest{song.get(), 1, false, "c"});
    EXPECT_TRUE(mixer->IsPlaying(second) && mixer->IsPlaying(third));  // overlapping
}

TEST(MixerAudioDevice, ALongClipStreamsWhenTheMusicPlayerIsFreeAndTakesAChannelOtherwise) {
    std::string error;
    auto mixer = MixerAudioDevice::Open(error);
    if (!mixer) GTEST_SKIP() << error;
    auto song = SoundClip::LoadAsset("menu_song", error);
    auto outro = SoundClip::LoadAsset("outro_music", error);
    ASSERT_TRUE(song && outro) << error;
    // The low eight bits of a voice id are its slot: a mixer channel below kChannels, or
    // kMusicSlot for the streaming player.
    auto slot = [](VoiceId v) { return static_cast<int>(v & 0xff); };
    VoiceId menu = mixer->Start(PlayRequest{song.get(), 1, true, "menu"});
    EXPECT_EQ(slot(menu), MixerAudioDevice::kMusicSlot);
    VoiceId ending = mixer->Start(PlayRequest{outro.get(), 1, false, "outro"});
    EXPECT_LT(slot(ending), MixerAudioDevice::kChannels);  // the player is busy
    EXPECT_TRUE(mixer->IsPlaying(menu) && mixer->IsPlaying(ending));
    mixer->SetVolume(menu, 0.5f);
    // An argument of -1 only reads the volume. The voice's 0.5 must arrive as 64 on SDL_mixer's
    // scale of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer->Suspend(true);
    EXPECT_TRUE(mixer->IsPlaying(menu));  // paused, not over
    mixer->Suspend(false);
    mixer->Stop(menu);
    EXPECT_FALSE(mixer->IsPlaying(menu));
    EXPECT_TRUE(mixer->IsPlaying(ending));
    VoiceId again = mixer->Start(PlayRequest{outro.get(), 1, false, "again"});
    EXPECT_EQ(slot(again), MixerAudioDevice::kMusicSlot);
    mixer->Stop(menu);  // a stale id of the player never stops its later song
    EXPECT_TRUE(mixer->IsPlaying(again));
}

// Headphones unplugged: the default device takes over, the song and the loops go on
// (same voice ids), a one-shot ends; the mute switch holds across the change.
TEST(MixerAudioDevice, ALostDeviceReopensTheDefaultOneAndTheMusicGoesOn) {
    std::string error;
    auto mixer = MixerAudioDevice::Open(error);
    if (!mixer) GTEST_SKIP() << error;
    auto song = SoundClip::LoadAsset("menu_song", error);
    auto click = SoundClip::LoadAsset("button", error);
    ASSERT_TRUE(song && click) << error;
    VoiceId music = mixer->Start(PlayRequest{song.get(), 0.5f, true, "music"});
    VoiceId loop = mixer->Start(PlayRequest{click.get(), 0.25f, true, "loop"});
    VoiceId once = mixer->Start(PlayRequest{click.get(), 1, false, "once"});
    ASSERT_TRUE(mixer->IsPlaying(music) && mixer->IsPlaying(loop) && mixer->IsPlaying(once));
    // Muted before the reopening, so the zeros read further down show that the new device took
    // over the mute as well as the voices.
    mixer->Mute(true);
    mixer->Reopen();
    EXPECT_TRUE(mixer->IsPlaying(music));
    EXPECT_TRUE(mixer->IsPlaying(loop));
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    mixer->Mute(false);
    // Unmuting must bring back each voice's own volume, 0.5 as 64 and 0.25 as 32, so these have to
    // be remembered while the output is at zero.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(static_cast<int>(loop & 0xff), -1), MIX_MAX_VOLUME / 4);
}
