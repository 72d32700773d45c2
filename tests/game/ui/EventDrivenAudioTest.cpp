/*
 * Checks which clip, volume and speaker the effects player sends to the sound device for a named
 * animation event. Most tests go through Send, which empties the recording device, calls one
 * handler with a bare event and returns what was played. The last test sends nothing by hand: a
 * bear walks in the same engine, and its footsteps have to reach the device by themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/rig/AnimationEntry.h"
#include "engine/rig/RigData.h"
#include "game/bear/BearControl.h"
#include "game/bear/WalkTowards.h"
#include "game/ui/EventDrivenAudio.h"
#include "tests/game/GameFixtures.h"

namespace {
// The effects player with every clip of its tables set from content/sounds, and the
// recording device to see what it plays.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        device = AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
        SceneObject* o = engine.CreateObject("Effects");
        audio = o->AddComponent<EventDrivenAudio>();
        audio->speaker = o->AddComponent<Speaker>();
        // Clip names differ from field names in places: fruit loads "splash" and close loads
        // "trap_snap". The device reports clips by the loaded name, so that is what the tests
        // compare with.
        const std::pair<AssetRef<SoundClip> EventDrivenAudio::*, const char*> clips[] = {
            {&EventDrivenAudio::footstep, "footstep"},
            {&EventDrivenAudio::footstep2, "footstep2"},
            {&EventDrivenAudio::strongFootstep, "strong_footstep"},
            {&EventDrivenAudio::cry, "cry"},
            {&EventDrivenAudio::cryALot, "cry_a_lot"},
            {&EventDrivenAudio::cryWtf, "cry_wtf1"},
            {&EventDrivenAudio::cryWtf2, "cry_wtf2"},
            {&EventDrivenAudio::fall, "fall"},
            {&EventDrivenAudio::slide, "slide"},
            {&EventDrivenAudio::hiss, "hiss"},
            {&EventDrivenAudio::fruit, "splash"},
            {&EventDrivenAudio::close, "trap_snap"},
        };
        // Load returns an error text, and an empty one means the clip was found.
        for (auto [field, name] : clips) EXPECT_EQ((audio->*field).Load(name), "");
        // Three different clips stand in for the random cries, so that each pick can be told apart
        // by its name.
        for (const char* name : {"random_cry", "eat", "chirp"}) {
            audio->randomCry.emplace_back();
            EXPECT_EQ(audio->randomCry.back().Load(name), "");
        }
    }
    void TearDown() override { AudioDevice::Close(); }

    // The clips played by one bear, snake or trap event, with their volumes.
    using Handler = void (EventDrivenAudio::*)(AnimationEntry*, RigEvent*);
    // Clearing first makes the result hold this one event's plays and nothing from an earlier
    // call. Only the event's name is filled in; the entry stays as constructed.
    std::vector<RecordingAudioDevice::Play> Send(Handler handler, const std::string& name) {
        device->Clear();
        AnimationEntry entry;
        RigEvent event;
        event.name = name;
        (audio->*handler)(&entry, &event);
        return device->Plays();
    }

    Engine engine;
    // Borrowed: Install took over the device itself, so this pointer is of no use after TearDown.
    RecordingAudioDevice* device = nullptr;
    EventDrivenAudio* audio = nullptr;
};

// One row of an event table. The volume of a silent row is not looked at.
struct EventCase {
    const char* event;
    const char* clip;  // "" for silence
    float volume;
};
}  // namespace

// Names must match exactly: "Cry" and "cry " differ from "cry" by one capital and one space and
// play nothing. "hiss" and "close" are silent here because they belong to the snake and the trap.
TEST_F(AudioTest, BearEventsPlayTheirClipsAtTheirVolumes) {
    const EventCase cases[] = {
        {"cry", "cry", 1},
        {"strong footstep", "strong_footstep", 0.3f},
        {"cry a lot", "cry_a_lot", 1},
        {"cry wtf1", "cry_wtf1", 1},
        {"cry wtf2", "cry_wtf2", 1},
        {"fall", "fall", 1},
        {"slide", "slide", 1},
        {"Cry", "", 0},
        {"cry ", "", 0},
        {"hiss", "", 0},
        {"close", "", 0},
    };
    for (const EventCase& c : cases) {
        auto plays = Send(&EventDrivenAudio::CatchBearEvent, c.event);
        if (*c.clip == 0) {
            EXPECT_TRUE(plays.empty()) << c.event;
            continue;
        }
        // Must stop the test on a mismatch, as the lines below index the first play.
        ASSERT_EQ(plays.size(), 1u) << c.event;
        EXPECT_EQ(plays[0].clip, c.clip);
        EXPECT_FLOAT_EQ(plays[0].volume, c.volume) << c.event;
        EXPECT_EQ(plays[0].speaker, "Effects");
    }
}

// The same name can sound in one table and be silent in another, so each handler is also sent
// names of its neighbours. at(0) throws when nothing was played, which fails the test instead of
// reading past an empty list.
TEST_F(AudioTest, SnakeAndTrapEventsHaveTablesOfTheirOwn) {
    EXPECT_EQ(Send(&EventDrivenAudio::CatchSnakeEvent, "hiss").at(0).clip, "hiss");
    EXPECT_EQ(Send(&EventDrivenAudio::CatchSnakeEvent, "splash").at(0).clip, "splash");
    EXPECT_TRUE(Send(&EventDrivenAudio::CatchSnakeEvent, "cry").empty());
    EXPECT_TRUE(Send(&EventDrivenAudio::CatchSnakeEvent, "close").empty());
    EXPECT_EQ(Send(&EventDrivenAudio::CatchTrapEvent, "close").at(0).clip, "trap_snap");
    EXPECT_TRUE(Send(&EventDrivenAudio::CatchTrapEvent, "hiss").empty());
}

// 100 rounds of two footsteps give 200 plays, and more than 100 of their volumes must differ. A
// volume drawn once and kept, or picked from a few fixed steps, would fail.
TEST_F(AudioTest, FootstepsPlayQuietlyAtAFreshVolumeAndTurnOffStepsSilencesThemAndTheIdleCries) {
    std::map<float, int> volumes;
    for (int i = 0; i < 100; ++i) {
        for (const char* name : {"footstep", "footstep2"}) {
            auto plays = Send(&EventDrivenAudio::CatchBearEvent, name);
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_GE(plays[0].volume, 0.03f);
            EXPECT_LE(plays[0].volume, 0.2f);
            ++volumes[plays[0].volume];
        }
    }
    EXPECT_GT(volumes.size(), 100u);
    audio->turnOffSteps = true;
    for (const char* name : {"footstep", "footstep2", "strong footstep", "random cry"})
        EXPECT_TRUE(Send(&EventDrivenAudio::CatchBearEvent, name).empty()) << name;
    // The switch is not a general mute: a plain cry still sounds.
    EXPECT_EQ(Send(&EventDrivenAudio::CatchBearEvent, "cry").size(), 1u);
}

// With three clips, 600 draws give about 200 each. The limit of 150 lies more than four standard
// deviations (about 11.5 each) below that, so an even pick practically never fails, while a clip
// left out or clearly disfavoured does.
TEST_F(AudioTest, ARandomCryPicksEveryClipAlikeAndNeverPastTheList) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 600; ++i) {
        auto plays = Send(&EventDrivenAudio::CatchBearEvent, "random cry");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_FLOAT_EQ(plays[0].volume, 1);
        ++picks[plays[0].clip];
    }
    ASSERT_EQ(picks.size(), 3u);
    for (auto& [clip, n] : picks) EXPECT_GT(n, 150) << clip;
    // With an empty list there is nothing to pick from, and the event must pass in silence.
    audio->randomCry.clear();
    EXPECT_TRUE(Send(&EventDrivenAudio::CatchBearEvent, "random cry").empty());
}

TEST_F(AudioTest, PlayGoesThroughTheEffectsSpeakerAndIsSilentWithoutAPlayer) {
    device->Clear();
    // Called without an instance, so the player has to be found by Play itself; the volume arrives
    // unchanged.
    EventDrivenAudio::Play(audio->hiss, 0.4f);
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(device->Plays()[0].volume, 0.4f);
    engine.NewScene("NoAudio");
    engine.Destroy(audio->Object());
    Frames(engine, 1);
    device->Clear();
    EventDrivenAudio::Play(audio->hiss, 1);
    EXPECT_TRUE(device->Plays().empty());
}

TEST_F(AudioTest, TheWalkingBearsFootstepsSound) {
    StoryBear bear = MakeStoryBear(engine, {.position = {0, 0}});
    bear.control->SetEnabled(false);
    bear.control->walkingSpeed = 3;  // long enough a walk for both steps of the cycle
    bear.walk->target = MakeMarker(engine, "Far", Vec2(2.9f, 0));
    // Drops whatever sounded while the bear was set up, so the counts start at zero.
    device->Clear();
    Frames(engine, 70);
    std::map<std::string, int> steps;
    for (const auto& p : device->Plays()) ++steps[p.clip];
    // Exactly one of each: an event delivered twice would fail as surely as a missing one.
    EXPECT_EQ(steps["footstep"], 1);
    EXPECT_EQ(steps["footstep2"], 1);
}
