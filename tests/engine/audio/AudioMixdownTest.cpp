/*
 * Checks the mix written to a WAV file by reading it back and comparing levels at chosen moments.
 * Clips of constant level go in through Start, with volume changes and stops given their own
 * times; Close sets the length and finishes the file. The last test reaches the same mix through
 * the recording device.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/AudioMixdown.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/ContentFiles.h"
#include "tests/engine/audio/WavBytes.h"

namespace {
// A mono clip at 22050 Hz holding one value throughout: the mix's levels then read
// directly as sums of volume x value.
std::shared_ptr<const SoundClip> Level(const std::string& name, float value, double seconds) {
    // A value of 0.25 becomes the 16-bit sample 8192. Values must stay below 1, since 32768 does
    // not fit. Callers keep the returned pointer for as long as they mix, because PlayRequest is
    // given the bare one.
    auto frames = static_cast<size_t>(seconds * 22050);
    auto sample = static_cast<int16_t>(value * 32768);
    std::string data(frames * 2, '\0');
    for (size_t i = 0; i < frames; ++i) std::memcpy(&data[2 * i], &sample, 2);
    std::string error;
    auto clip = SoundClip::FromWav(name, WavBytes(22050, 1, 16, data), name + ".wav", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::string OutFile(const char* name) {
    return testing::TempDir() + name;
}

std::vector<float> ReadMix(const std::string& file) {
    auto bytes = ContentFiles::Read(file);
    EXPECT_TRUE(bytes);
    std::string error;
    auto clip = bytes ? SoundClip::FromWav("mix", *bytes, file, error) : nullptr;
    EXPECT_TRUE(clip) << error;
    if (!clip) return {};
    EXPECT_EQ(clip->Rate(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    return clip->Samples();
}

float Left(const std::vector<float>& mix, double seconds) {
    // Left and right samples alternate, so frame n starts at 2n: 0.03 s is frame 1323, index 2646.
    // at() throws past the end.
    return mix.at(2 * static_cast<size_t>(seconds * 44100));
}
}  // namespace

TEST(AudioMixdown, MixesVoicesAtTheirTimesAndVolumesUntilTheEnd) {
    auto shot = Level("shot", 0.25f, 0.1);
    auto hum = Level("hum", 0.5f, 0.05);
    AudioMixdown mix;
    std::string error;
    ASSERT_TRUE(mix.Open(OutFile("mix.wav"), error)) << error;
    mix.Start(1, PlayRequest{shot.get(), 1, false, "a"}, 0);
    // The hum adds 0.2 x 0.5 = 0.1. Its clip lasts just 0.05 s, so hearing it until 0.3 depends on
    // the loop flag.
    mix.Start(2, PlayRequest{hum.get(), 0.2f, true, "b"}, 0.02);
    mix.SetVolume(1, 0.5f, 0.05);
    mix.Stop(2, 0.3);
    mix.SetVolume(9, 1, 0.31);  // an unknown voice changes nothing
    ASSERT_TRUE(mix.Close(0.4));
    std::vector<float> out = ReadMix(OutFile("mix.wav"));
    // 0.4 s at 44100 Hz are 17640 frames of two samples.
    ASSERT_EQ(out.size(), 2u * 17640);
    struct Expect {
        double at;
        float level;
    } expected[] = {
        {0.01, 0.25f},          // the shot alone
        {0.03, 0.25f + 0.1f},   // the hum joins
        {0.07, 0.125f + 0.1f},  // the shot at half volume
        {0.15, 0.1f},           // the shot is over, the hum loops on
        {0.29, 0.1f},           //
        {0.35, 0.0f},           // stopped
    };
    for (auto& e : expected) {
        SCOPED_TRACE(e.at);
        EXPECT_NEAR(Left(out, e.at), e.level, 1e-3);
        EXPECT_EQ(out[2 * static_cast<size_t>(e.at * 44100) + 1], Left(out, e.at));  // mono to both
    }
    EXPECT_EQ(mix.ClippedFrames(), 0u);
}

TEST(AudioMixdown, SumsPastFullScaleAreCutAndCounted) {
    auto loud = Level("loud", 0.75f, 0.1);
    AudioMixdown mix;
    std::string error;
    ASSERT_TRUE(mix.Open(OutFile("loud.wav"), error)) << error;
    // Two voices of 0.75 sum to 1.5, which is cut to 1. Both last 0.1 s, about 4410 frames, so the
    // count must pass 4000.
    mix.Start(1, PlayRequest{loud.get(), 1, false, "a"}, 0);
    mix.Start(2, PlayRequest{loud.get(), 1, false, "b"}, 0);
    ASSERT_TRUE(mix.Close(0.1));
    EXPECT_NEAR(Left(ReadMix(OutFile("loud.wav")), 0.05), 1.0f, 1e-3);
    EXPECT_GT(mix.ClippedFrames(), 4000u);
    // A folder that does not exist makes Open fail with the path in its message.
    EXPECT_FALSE(AudioMixdown().Open("/no/such/folder/x.wav", error));
    EXPECT_EQ(error, "cannot write the audio file /no/such/folder/x.wav");
}

// The recording device hands every play to the mix at the engine's time (0 without one).
TEST(AudioMixdown, RecordingDeviceMixesWhatItRecords) {
    auto shot = Level("shot", 0.25f, 0.1);
    RecordingAudioDevice device;
    std::string error;
    ASSERT_TRUE(device.MixInto(OutFile("device.wav"), error)) << error;
    VoiceId voice = device.Start(PlayRequest{shot.get(), 0.5f, false, "a"});
    // The volume rises from 0.5 to 1 before any time passes, so the clip is heard at its full
    // 0.25.
    device.SetVolume(voice, 1);
    ASSERT_TRUE(device.EndMix(0.2));
    std::vector<float> out = ReadMix(OutFile("device.wav"));
    ASSERT_EQ(out.size(), 2u * 8820);
    EXPECT_NEAR(Left(out, 0.05), 0.25f, 1e-3);
    EXPECT_NEAR(Left(out, 0.15), 0.0f, 1e-3);
}
