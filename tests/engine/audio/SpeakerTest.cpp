/*
 * Tests Speaker against a device that records each start instead of playing it, and SoundClip
 * against assets, fixtures and hand-made bytes. A Speaker call becomes an entry in the device's
 * Plays list, whose volume and stopped flag later calls change, and some calls also write a trace
 * line. Time is the engine's own clock, moved by RunFrame, so sounds end without any waiting.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Speaker.h"
#include "engine/content/ContentFiles.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "tests/engine/audio/WavBytes.h"

namespace {
// Gives each test a scene, a fresh recording device and a speaker on an object named Radio.
// Install receives the owning pointer and returns a plain one, so `device` is borrowed and must
// not be deleted here.
class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        device = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
        speaker = engine.CreateObject("Radio")->AddComponent<Speaker>();
    }
    void TearDown() override { AudioDevice::Close(); }
    // A clip that can't be loaded marks the test as failed with the loader's message, but the null
    // pointer is still returned and the test runs on.
    std::shared_ptr<const SoundClip> Clip(const char* name) {
        std::string error;
        auto c = SoundClip::LoadAsset(name, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    // Runs `body` with the trace open and returns the lines it wrote.
    template <class F>
    std::string Traced(F&& body) {
        std::string path = testing::TempDir() + "/speaker_trace.jsonl";
        Trace::Open(path);
        body();
        // Closed before the file is read back, so the text returned is the complete trace of
        // `body`.
        Trace::Close();
        return *ContentFiles::Read(path);
    }
    Engine engine;
    RecordingAudioDevice* device = nullptr;
    Speaker* speaker = nullptr;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(SpeakerTest, OneShotsOverlapAndKeepTheirVolumes) {
    auto step = Clip("footstep");
    auto cry = Clip("cry");
    // The device gets the product of both volumes: 0.5 * 0.2 = 0.1 for the first step and 0.5 *
    // 0.4 = 0.2 for the second.
    speaker->volume = 0.5f;
    std::string trace = Traced([&] {
        speaker->PlayOneShot(step.get(), 0.2f);
        speaker->PlayOneShot(step.get(), 0.4f);
        speaker->PlayOneShot(cry.get(), 1);
    });
    ASSERT_EQ(device->Plays().size(), 3u);
    EXPECT_FLOAT_EQ(device->Plays()[0].volume, 0.1f);
    EXPECT_FLOAT_EQ(device->Plays()[1].volume, 0.2f);
    EXPECT_EQ(device->Plays()[2].clip, "cry");
    EXPECT_EQ(device->Plays()[2].speaker, "Radio");
    for (auto& p : device->Plays()) EXPECT_FALSE(p.stopped);  // a new one-shot never cuts the last
    // The trace holds the multiplied volume with three decimals, not the 0.2 that was passed in.
    EXPECT_NE(trace.find(R"("ev":"sound","clip":"footstep","volume":0.100,"obj":"Radio"})"),
              std::string::npos)
        << trace;
    EXPECT_EQ(Count(trace, "\"ev\":\"sound\""), 3u);
}

TEST_F(SpeakerTest, PlayRestartsOnlyItsOwnVoice) {
    auto song = Clip("menu_song");
    speaker->clip.asset = song;
    speaker->loop = true;
    Speaker* other = engine.CreateObject("Other")->AddComponent<Speaker>();
    // Both speakers share one clip, so a restart that searched by clip instead of by its own voice
    // would cut the other speaker off.
    other->clip.asset = song;
    other->Play();
    speaker->Play();
    speaker->PlayOneShot(Clip("chirp").get());
    speaker->Play();
    // Stopped sounds stay in the list with a flag, so the four starts keep their call order:
    // other, this speaker, its one-shot, the restart.
    ASSERT_EQ(device->Plays().size(), 4u);
    EXPECT_FALSE(device->Plays()[0].stopped);  // the other speaker's clip
    EXPECT_TRUE(device->Plays()[1].stopped);   // this speaker's first run of its clip
    EXPECT_FALSE(device->Plays()[2].stopped);  // the one-shot goes on
    EXPECT_TRUE(device->Plays()[3].loop);
    EXPECT_TRUE(speaker->IsPlaying());
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(SpeakerTest, ClipStopsPlayingAfterItsLength) {
    speaker->clip.asset = Clip("button");
    speaker->Play();
    EXPECT_TRUE(speaker->IsPlaying());
    while (engine.Now() + engine.frameTime < speaker->clip->Length()) engine.RunFrame();
    // The loop above ends when one more frame would reach the clip's length, so the sound must
    // still be on here. The next frame reaches the end, and the second leaves room for rounding in
    // the summed frame times.
    EXPECT_TRUE(speaker->IsPlaying());
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_FALSE(speaker->IsPlaying());
}

// Hours of headless play: the record keeps what still plays and drops what has ended.
TEST_F(SpeakerTest, TheRecordOfAVeryLongRunStaysBoundedAndItsVoicesAnswer) {
    auto clip = Clip("button");
    PlayRequest loop;
    loop.clip = clip.get();
    loop.loop = true;
    VoiceId music = device->Start(loop);
    VoiceId last = 0;
    // Three times the cap forces the record to drop entries. The frame after every eighth start
    // moves the clock so that older shots end; without it they would all still be playing and none
    // could be dropped.
    for (size_t i = 0; i < 3 * RecordingAudioDevice::kKeptPlays; ++i) {
        PlayRequest shot;
        shot.clip = loop.clip;
        last = device->Start(shot);
        if (i % 8 == 0) engine.RunFrame();
    }
    EXPECT_LE(device->Plays().size(), RecordingAudioDevice::kKeptPlays);
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(last));
    device->SetVolume(music, 0.5f);
    EXPECT_EQ(device->Find(music)->volume, 0.5f);
    // Takes the id after the loop's for the first one-shot. Find returns null once a record is
    // gone, so a caller may only read through it for a voice that is still kept.
    EXPECT_EQ(device->Find(1 + music), nullptr);  // long over and dropped
}

TEST_F(SpeakerTest, PlayOnStartAndDestroyStopsTheSounds) {
    speaker->clip.asset = Clip("birds");
    speaker->loop = true;
    speaker->playOnStart = true;
    // Nothing here calls Play: the first frame starts the component, and playOnStart makes that
    // start the sound.
    engine.RunFrame();
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_TRUE(speaker->IsPlaying());
    engine.Destroy(speaker->Object());
    // The frame lets the destruction go through before the record is checked.
    engine.RunFrame();
    EXPECT_TRUE(device->Plays()[0].stopped);
}

TEST_F(SpeakerTest, FadeTracesEachChangeOfAtLeastFiveHundredthsAndTheLast) {
    speaker->clip.asset = Clip("menu_song");
    speaker->Play();
    std::string trace = Traced([&] {
        speaker->SetVolume(0);
        // A step of 1/60 is below the 0.05 threshold, so only every third one is traced: 60 / 3 =
        // 20 lines, plus one for the jump to 0 before the loop.
        for (int i = 1; i <= 60; ++i) speaker->SetVolume(i / 60.0f);
    });
    // 0, then 0.05, 0.10 ... 1.00: every change of 0.05 or more, and the end.
    EXPECT_EQ(Count(trace, "\"ev\":\"volume\""), 21u) << trace;
    EXPECT_NE(trace.find(R"("ev":"volume","obj":"Radio","value":0.050})"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("value":1.000})"), std::string::npos);
    EXPECT_FLOAT_EQ(device->Plays()[0].volume, 1);
}

TEST_F(SpeakerTest, FadeToAnInnerValueEndsWithItsLastValue) {
    std::string trace = Traced([&] {
        speaker->FadeTo(0.33f, 0.5f);
        // Forty frames outlast the fade of half a second. The target 0.33 is no multiple of 0.05,
        // so its line appears only if the end of a fade is traced whatever the size of the last
        // change.
        for (int i = 0; i < 40; ++i) engine.RunFrame();
    });
    EXPECT_FLOAT_EQ(speaker->volume, 0.33f);
    EXPECT_NE(trace.find(R"("value":0.330})"), std::string::npos) << trace;
    // A fade from full volume covers 0.67, which holds 13 changes of 0.05; with the final value
    // that makes 14 lines, where tracing every frame would give far more.
    EXPECT_LT(Count(trace, "\"ev\":\"volume\""), 16u);
}

TEST_F(SpeakerTest, OneShotsFollowTheSpeakerVolume) {
    AssetRef<SoundClip> bees;
    // Load returns the error text, so an empty string means success.
    ASSERT_EQ(bees.Load("bees"), "");
    speaker->PlayOneShot(bees, 0.5f);
    // A sounding one-shot keeps its own factor of 0.5 and is rescaled when the speaker changes:
    // 0.4 * 0.5 = 0.2.
    speaker->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(device->Plays()[0].volume, 0.2f);
}

TEST_F(SpeakerTest, PlayWithoutAClipIsLogged) {
    // A missing clip, unset or passed as null, is reported on stderr with the object's name and
    // starts nothing, so the output is captured around both calls.
    testing::internal::CaptureStderr();
    speaker->Play();
    speaker->PlayOneShot(nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Speaker on Radio: Play without a clip"), std::string::npos) << err;
    EXPECT_NE(err.find("Speaker on Radio: PlayOneShot without a clip"), std::string::npos) << err;
    EXPECT_TRUE(device->Plays().empty());
}

TEST(SoundClip, LoadsLengthFromTheHeader) {
    std::string error;
    auto song = SoundClip::LoadAsset("menu_song", error);
    ASSERT_TRUE(song) << error;
    EXPECT_EQ(song->Rate(), 22050);
    EXPECT_EQ(song->Channels(), 1);
    EXPECT_NEAR(song->Length(), 67.2, 0.01);
    EXPECT_EQ(SoundClip::LoadAsset("menu_song", error), song);  // cached
}

TEST(SoundClip, MissingOrBadFilesAreClearErrors) {
    std::string error;
    EXPECT_FALSE(SoundClip::LoadAsset("no_such_sound", error));
    EXPECT_EQ(error, "sounds/no_such_sound.wav: cannot read the file");
    // The byte strings hold NULs, so they are built with explicit lengths; a plain literal would
    // end at the first one. The third has format code 3 where PCM has 1. The last is cut at 26
    // bytes, with 6 of the 16 bytes its fmt chunk announces.
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"hello", "x.wav: not a WAV file (no RIFF/WAVE header)"},
        {std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), "x.wav: no fmt chunk"},
        {std::string(
             "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\3\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data\0\0\0\0",
             44),
         "x.wav: only PCM WAV files are supported"},
        {std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac", 26),
         "x.wav: truncated fmt chunk"},
    };
    for (auto& c : cases) {
        // Cleared for each case, so a failure that sets no message can't pass on the text left by
        // the one before.
        error.clear();
        EXPECT_FALSE(SoundClip::FromWav("x", c.bytes, "x.wav", error));
        EXPECT_EQ(error, c.message);
    }
}

// The web build's clips: the length comes from the last page's sample position.
TEST(SoundClip, ReadsOggVorbisHeadersAndRejectsBrokenStreams) {
    auto bytes = ContentFiles::Read(std::string(FB_SOURCE_DIR) + "/tests/fixtures/sounds/tone.ogg");
    ASSERT_TRUE(bytes);
    std::string error;
    auto clip = SoundClip::FromOgg("tone", *bytes, "tone.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Rate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // 5512 / 22050 is about 0.249977, so the narrow tolerance would catch a length rounded to
    // 0.25.
    EXPECT_NEAR(clip->Length(), 5512 / 22050.0, 1e-6);
    EXPECT_TRUE(clip->Samples().empty());  // the mixer decodes it
    // Every Ogg page starts with "OggS", so the last match is where the final page begins. Cutting
    // there keeps the headers intact and loses only the page that gives the length. The second
    // case keeps the 27-byte fixed part of the first page header and puts zeros where the Vorbis
    // header should follow.
    size_t lastPage = bytes->rfind("OggS");
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"RIFF....WAVE", "x.ogg: not an Ogg file (no OggS page)"},
        {bytes->substr(0, 27) + std::string(40, '\0'),
         "x.ogg: not an Ogg Vorbis file (no identification header)"},
        {bytes->substr(0, lastPage), "x.ogg: truncated Ogg stream (no final page position)"},
    };
    for (auto& c : cases) {
        error.clear();
        EXPECT_FALSE(SoundClip::FromOgg("x", c.bytes, "x.ogg", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(SoundClip, SamplesOfEightAndSixteenBitClips) {
    auto wav = [](uint16_t bits, const std::string& data) {
        return WavBytes(22050, 1, bits, data);
    };
    std::string error;
    auto s16 =
        SoundClip::FromWav("a", wav(16, std::string("\0\x40\0\xc0\xff\x7f", 6)), "a.wav", error);
    ASSERT_TRUE(s16) << error;
    // Sixteen-bit samples are signed, low byte first, and divided by 32768: 0x4000 is 16384 and
    // gives 0.5, 0xc000 is -16384 and gives -0.5. The largest, 32767, stays just below 1.
    EXPECT_EQ(s16->Samples(), (std::vector<float>{0.5f, -0.5f, 32767 / 32768.0f}));
    auto s8 = SoundClip::FromWav("b", wav(8, std::string("\x80\xc0\x00", 3)), "b.wav", error);
    ASSERT_TRUE(s8) << error;
    // Eight-bit samples are unsigned around 128: 0x80 gives 0, 0xc0 gives (192 - 128) / 128 = 0.5,
    // and 0 gives -1.
    EXPECT_EQ(s8->Samples(), (std::vector<float>{0, 0.5f, -1}));
}

TEST(SoundClip, AssetFieldReportsTheError) {
    AssetRef<SoundClip> ref;
    EXPECT_EQ(ref.Load("missing_clip"), "sounds/missing_clip.wav: cannot read the file");
    EXPECT_FALSE(ref);
}

TEST_F(SpeakerTest, MusicOfASurvivingObjectGoesOnAcrossSceneLoads) {
    speaker->clip.asset = Clip("menu_song");
    speaker->loop = true;
    speaker->Play();
    // Only Radio is kept across the load. Ambience plays the same way without this call, so the
    // two records show what it changes.
    engine.DontDestroyOnLoad(speaker->Object());
    Speaker* local = engine.CreateObject("Ambience")->AddComponent<Speaker>();
    local->clip.asset = Clip("birds");
    local->loop = true;
    local->Play();
    // The source builds an empty scene for whatever name is asked, so the load needs no scene
    // file.
    engine.SetSceneSource(
        [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
    ASSERT_TRUE(engine.LoadScene("Next"));
    // The frames let the scene change and the removal of the old objects finish before the voices
    // are checked.
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    ASSERT_EQ(engine.CurrentScene()->Name(), "Next");
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_FALSE(device->Plays()[0].stopped);
    EXPECT_TRUE(device->Plays()[1].stopped);  // the old scene's speaker went with it
}
