/*
 * Checks how time runs through the animations on a track: events, completions, looping, queueing
 * and handlers that change the state. Each test starts animations through State(), moves time with
 * Advance and mostly compares what the fixture's listener has logged. TakeLog empties the log, so
 * each check sees only what happened since the one before. The step lengths are chosen against the
 * test rig, where "a" lasts 1 s with events at 0, 0.5 and 1, and "b" lasts 0.5 s without events.
 */
#include <gtest/gtest.h>

#include "tests/engine/rig/RigTestRig.h"

// The class is in a header that several sources include, so its registration stands in one source
// file.
REGISTER_COMPONENT(RigListener, SceneComponent) {}

TEST_F(RigFixture, LoopingAnimationCompletesAtEveryPass) {
    State().SetAnimation(0, "a", true);
    rig->Advance(0.75f);
    EXPECT_EQ(TakeLog(), (RigLog{"start", "mid"}));
    // From 0.75 to 1.25: the first pass ends at 1, and the second begins within the same step.
    rig->Advance(0.5f);
    EXPECT_EQ(TakeLog(), (RigLog{"end", "done a", "start"}));
    // A big step spans several passes: each pass reports its events and completion in order.
    rig->Advance(2.0f);
    EXPECT_EQ(TakeLog(),
              (RigLog{"mid", "end", "done a", "start", "mid", "end", "done a", "start"}));
    EXPECT_EQ(State().GetCurrent(0)->name, "a");
}

TEST_F(RigFixture, OnceAnimationHoldsItsLastPoseAndStaysCurrent) {
    State().SetAnimation(0, "a", false);
    rig->Advance(1.5f);
    EXPECT_EQ(TakeLog(), (RigLog{"start", "mid", "end", "done a"}));
    rig->Advance(3.0f);
    EXPECT_TRUE(TakeLog().empty());
    ASSERT_NE(State().GetCurrent(0), nullptr);
    EXPECT_EQ(State().GetCurrent(0)->name, "a");
    EXPECT_FLOAT_EQ(rig->FindBone("arm")->LocalRotation(), 90);
}

TEST_F(RigFixture, ReplacedAnimationReportsNoCompletion) {
    State().SetAnimation(0, "a", true);
    // Stops 0.1 s before the end of "a", so its completion is still due when "b" replaces it.
    rig->Advance(0.9f);
    TakeLog();
    State().SetAnimation(0, "b", true);
    rig->Advance(0.6f);
    EXPECT_EQ(TakeLog(), (RigLog{"done b"}));
}

TEST_F(RigFixture, EventsFireInTheFrameThatCrossesThemAndOnceAtABoundary) {
    State().SetAnimation(0, "a", false);
    // A step includes its starting time but not its end: 0 to 0.4 takes "start", 0.4 to 0.5 leaves
    // "mid" out, and 0.5 to 0.6 takes it. The end of the animation is the exception.
    rig->Advance(0.4f);
    EXPECT_EQ(TakeLog(), (RigLog{"start"}));
    rig->Advance(0.1f);  // ends exactly on "mid": it belongs to the next frame
    EXPECT_TRUE(TakeLog().empty());
    rig->Advance(0.1f);
    EXPECT_EQ(TakeLog(), (RigLog{"mid"}));
    rig->Advance(0.4f);  // ends exactly on the last key: "end" and the completion, once
    EXPECT_EQ(TakeLog(), (RigLog{"end", "done a"}));
    rig->Advance(0.4f);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RigFixture, KeysBlendOrHoldAndAddToTheRestPose) {
    State().SetAnimation(0, "c", false);
    rig->Advance(0.25f);
    RigBone* tip = rig->FindBone("tip");
    EXPECT_FLOAT_EQ(tip->LocalRotation(), 10);  // a step key holds until the next key
    // The rest position x = 1 plus a quarter of the way from 0 to 1. At 0.75 s the same sum gives
    // 1.75, and the rotation stays at its last key, 20.
    EXPECT_FLOAT_EQ(tip->LocalPosition().x, 1.25f);
    EXPECT_FLOAT_EQ(tip->LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(tip->LocalScale().x, 2);
    rig->Advance(0.5f);
    EXPECT_FLOAT_EQ(tip->LocalRotation(), 20);
    EXPECT_FLOAT_EQ(tip->LocalPosition().x, 1.75f);
}

TEST_F(RigFixture, EventPayloadReachesTheHandler) {
    State().SetAnimation(0, "a", false);
    rig->Advance(0.6f);
    const RigEvent& seen = listener->lastEvent;
    EXPECT_EQ(seen.name, "mid");
    EXPECT_EQ(seen.intValue, 3);
    EXPECT_FLOAT_EQ(seen.floatValue, 1.5f);
    EXPECT_EQ(seen.stringValue, "s");
    // The time of the key, not the 0.6 that the track has reached.
    EXPECT_FLOAT_EQ(seen.time, 0.5f);
}

TEST_F(RigFixture, QueuedEntryStartsWhenTheCurrentCompletesItsPass) {
    State().SetAnimation(0, "b", true);
    State().AddAnimation(0, "a", false);
    rig->Advance(0.6f);
    EXPECT_EQ(TakeLog(), (RigLog{"done b", "start"}));
    EXPECT_EQ(State().GetCurrent(0)->name, "a");
    // "b" ends at 0.5 although it loops, and the remaining 0.1 of the step goes to "a".
    EXPECT_NEAR(State().GetCurrent(0)->passTime, 0.1f, 1e-5f);
}

TEST_F(RigFixture, QueuedEntryWaitsForItsDelayWhileTheOnceAnimationHolds) {
    State().SetAnimation(0, "b", false);
    State().AddAnimation(0, "a", false, 0.25f);
    // The delay counts from the completion of "b" at 0.5, so "a" is due at 0.75: not yet at 0.625,
    // but under way at 0.875.
    rig->Advance(0.625f);
    EXPECT_EQ(TakeLog(), (RigLog{"done b"}));
    EXPECT_EQ(State().GetCurrent(0)->name, "b");
    rig->Advance(0.25f);
    EXPECT_EQ(State().GetCurrent(0)->name, "a");
    EXPECT_EQ(TakeLog(), (RigLog{"start"}));
}

TEST_F(RigFixture, AddingToAnEmptyOrFinishedTrackStartsAtOnce) {
    // With nothing to wait for, the delay of 5 s has no effect.
    State().AddAnimation(0, "b", false, 5);
    ASSERT_NE(State().GetCurrent(0), nullptr);
    EXPECT_EQ(State().GetCurrent(0)->name, "b");
    rig->Advance(0.5f);
    State().AddAnimation(0, "a", true);
    EXPECT_EQ(State().GetCurrent(0)->name, "a");
    EXPECT_EQ(State().AddAnimation(3, "a", true)->track, 3);
    EXPECT_EQ(State().GetCurrent(3)->name, "a");
}

TEST_F(RigFixture, UnknownNamesLogAndPlayNothing) {
    State().SetAnimation(0, "a", true);
    EXPECT_EQ(State().SetAnimation(0, "nope", true), nullptr);
    // The unknown name has also cleared the track on which "a" was playing.
    EXPECT_EQ(State().GetCurrent(0), nullptr);
    EXPECT_EQ(State().AddAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(State().SetAnimation(-1, "a", true), nullptr);
    EXPECT_EQ(State().SetAnimation(RigState::kMaxTracks, "a", true), nullptr);
    rig->Advance(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RigFixture, AdvanceDeliversItsCompletionAtOnce) {
    State().SetAnimation(0, "a", false);
    rig->Advance(1.0f);
    EXPECT_EQ(TakeLog(), (RigLog{"start", "mid", "end", "done a"}));
}

TEST_F(RigFixture, HandlerThatRemovesItselfRunsOnce) {
    State().complete.Add(listener, &RigListener::RemoveSelf);
    State().SetAnimation(0, "b", true);
    // Three passes of "b". The listener's own handler was added first, so "done b" precedes
    // "removed", and it must keep being called after the removal.
    rig->Advance(1.5f);
    EXPECT_EQ(TakeLog(), (RigLog{"done b", "removed", "done b", "done b"}));
}

TEST_F(RigFixture, CompletionHandlerMaySetTheNextAnimation) {
    listener->nextOnComplete = "b";
    State().complete.Add(listener, &RigListener::PlayNext);
    State().SetAnimation(0, "a", true);
    // The rest of this step belonged to "a": its second pass is dropped with it.
    rig->Advance(1.6f);
    EXPECT_EQ(TakeLog(), (RigLog{"start", "mid", "end", "done a"}));
    EXPECT_EQ(State().GetCurrent(0)->name, "b");
    // "b" began at zero and took nothing from the previous step, so it needs its full 0.5 s to
    // complete.
    rig->Advance(0.5f);
    EXPECT_EQ(TakeLog(), (RigLog{"done b"}));
}
