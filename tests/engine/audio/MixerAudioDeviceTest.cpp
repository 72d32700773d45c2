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
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(second));
    VoiceId third = mixer->Start(PlayRequest{song.get(), 1, false, "c"});
    EXPECT_TRUE(mixer->IsPlaying(second) && mixer->IsPlaying(third));  // overlapping
}
