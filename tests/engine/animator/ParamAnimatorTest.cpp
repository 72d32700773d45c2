/*
 * Checks the animator's state machine and what its clips do to the scene. Most tests build a
 * controller from inline JSON with Make, set parameters, step time with AdvanceAnimation and then
 * look at the current state, the state's time or the objects written. Time is passed in by hand,
 * so the expected values follow from the key times; just the speed test runs engine frames.
 * AnimProbe stands at the receiving end: tracks write its fields and events call its methods.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/content/ContentFiles.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace {
// A component with fields for tracks to write and methods for events to call.
class AnimProbe : public SceneComponent {
public:
    COMPONENT_TYPE(AnimProbe)
    float amount = 0;
    Color tint;
    Vec2 offset;
    bool flag = false;
    // Keeps one entry per call in call order, with a prefix letter telling which method ran, so a
    // test can compare order, count and arguments at once.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    // to_string(1.5f) gives "1.500000"; its first four characters make the entry "f1.50".
    void TakeFloat(float f) { calls.push_back("f" + std::to_string(f).substr(0, 4)); }
    void TakeInt(int i) { calls.push_back("i" + std::to_string(i)); }
    void TakeString(const std::string& s) { calls.push_back("s" + s); }
    void TakeBool(bool b) { calls.push_back(b ? "btrue" : "bfalse"); }
};
// Tracks and events reach the probe by these strings: "AnimProbe.amount" is the type name and a
// field name, and an event's "method" is a method name. A field or method left out here would be
// reported as a binding error.
REGISTER_COMPONENT(AnimProbe, SceneComponent) {
    t.Field("amount", &AnimProbe::amount);
    t.Field("tint", &AnimProbe::tint);
    t.Field("offset", &AnimProbe::offset);
    t.Field("flag", &AnimProbe::flag);
    t.Method("Ping", &AnimProbe::Ping);
    t.Method("TakeFloat", &AnimProbe::TakeFloat);
    t.Method("TakeInt", &AnimProbe::TakeInt);
    t.Method("TakeString", &AnimProbe::TakeString);
    t.Method("TakeBool", &AnimProbe::TakeBool);
}

// Parameters and states over two clips; transitions use each condition kind.
const char* kMachine = R"({
  "format": 1,
  "parameters": [
    {"name": "go", "kind": "trigger"},
    {"name": "open", "kind": "bool"},
    {"name": "level", "kind": "float", "default": 0},
    {"name": "reset", "kind": "trigger"}
  ],
  "clips": [{"name": "still", "length": 1}, {"name": "move", "length": 1}],
  "states": [
    {"name": "Idle", "clip": "still", "loop": true},
    {"name": "Going", "clip": "move"},
    {"name": "Open", "clip": "move"},
    {"name": "High", "clip": "move"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Going", "conditions": [{"parameter": "go", "mode": "trigger"}]},
    {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open", "mode": "equals", "value": true}]},
    {"from": "Open", "to": "Idle", "conditions": [{"parameter": "open", "mode": "equals", "value": false}]},
    {"from": "any", "to": "High", "conditions": [{"parameter": "level", "mode": "greater", "value": 0.5}]},
    {"from": "High", "to": "Idle", "conditions": [{"parameter": "level", "mode": "less", "value": 0.5}]},
    {"from": "any", "to": "Idle", "conditions": [{"parameter": "reset", "mode": "trigger"}]},
    {"from": "Going", "to": "Idle", "exitTime": 1}
  ]
})";

class ParamAnimatorTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so no scene, parameter or state carries over from
    // one test to the next.
    void SetUp() override {
        engine.NewScene("T");
        obj = engine.CreateObject("Thing");
    }
    // Parses the text and hands the result straight to the component, so no file is read. The path
    // given here serves as the file name in error messages, which the binding test compares.
    ParamAnimator* Make(const std::string& json) {
        std::string error;
        auto c = AnimatorController::Parse(json, "animators/test.json", error);
        EXPECT_TRUE(c) << error;
        auto* a = obj->AddComponent<ParamAnimator>();
        a->controller.asset = c;
        return a;
    }
    Engine engine;
    SceneObject* obj = nullptr;
};
}  // namespace

TEST_F(ParamAnimatorTest, TriggerFiresOnceAndIsConsumed) {
    ParamAnimator* a = Make(kMachine);
    // The default state is current before any time has passed.
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetTrigger("go");
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Going");
    // The clip ends, the exit-time transition goes back; the used trigger must not fire again.
    a->AdvanceAnimation(1.0f);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, ExitTimeWaitsForTheClip) {
    ParamAnimator* a = Make(kMachine);
    a->SetTrigger("go");
    a->AdvanceAnimation(0.1f);
    // The clip and the exitTime are both 1. The state's time is 0.1, then 0.6, then 0.7, still
    // short of the exit; the next 0.5 brings it to 1.2, and the small advance after that lets the
    // transition be taken.
    a->AdvanceAnimation(0.5f);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Going");
    a->AdvanceAnimation(0.5f);
    a->AdvanceAnimation(0.01f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, BoolTransitionsBothWays) {
    ParamAnimator* a = Make(kMachine);
    a->SetBool("open", true);
    EXPECT_TRUE(a->GetBool("open"));
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Open");
    // Unlike a trigger, a bool keeps its value when a transition uses it, so it has to be set back
    // for the way home.
    a->SetBool("open", false);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, FloatFromAnyStateDoesNotRestartItself) {
    ParamAnimator* a = Make(kMachine);
    // Goes to Open first, so that the transition from any state is tried from a state other than
    // the default one.
    a->SetBool("open", true);
    a->AdvanceAnimation(0.1f);
    a->SetFloat("level", 0.8f);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "High");
    // High was entered with 0.1 s on its clock, and 0.2 more makes 0.3. Entering it again would
    // have started the clock over and left 0.2.
    a->AdvanceAnimation(0.2f);
    EXPECT_NEAR(a->StateTime(), 0.3f, 1e-5);  // still satisfied, yet not re-entered
    a->SetFloat("level", 0.2f);
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, TriggerFromAnyStateRestartsTheState) {
    ParamAnimator* a = Make(kMachine);
    a->AdvanceAnimation(0.3f);
    // Idle is already current and is also the target of this transition. A trigger may re-enter
    // the running state, while the float condition in the test before may not.
    a->SetTrigger("reset");
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
    // The clock restarts and then takes the whole advance: 0.1, where an undisturbed state would
    // show 0.4.
    EXPECT_NEAR(a->StateTime(), 0.1f, 1e-5);
}

TEST_F(ParamAnimatorTest, ResetTriggerCancelsIt) {
    ParamAnimator* a = Make(kMachine);
    a->SetTrigger("go");
    // The trigger is withdrawn before an advance could see it, so the transition out of Idle has
    // nothing to act on.
    a->ResetTrigger("go");
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, UnknownOrMistypedParameterIsLoggedNotApplied) {
    ParamAnimator* a = Make(kMachine);
    // The log goes to stderr, so the capture has to begin before the faulty calls.
    testing::internal::CaptureStderr();
    a->SetBool("nope", true);
    a->SetFloat("open", 1);
    a->Play("Nowhere");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no parameter \"nope\""), std::string::npos) << err;
    EXPECT_NE(err.find("parameter \"open\" is a bool"), std::string::npos) << err;
    EXPECT_NE(err.find("no state \"Nowhere\""), std::string::npos) << err;
    // The 1 passed to SetFloat was not turned into true for the bool parameter.
    EXPECT_FALSE(a->GetBool("open"));
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(ParamAnimatorTest, PlayJumpsToAState) {
    ParamAnimator* a = Make(kMachine);
    a->AdvanceAnimation(0.4f);
    a->Play("Open");
    // Play takes effect at once, without waiting for an advance, and sets the clock to 0 where
    // Idle had reached 0.4.
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_EQ(a->StateTime(), 0);
}

TEST_F(ParamAnimatorTest, SetsAreTraced) {
    ParamAnimator* a = Make(kMachine);
    std::string path = testing::TempDir() + "/param_trace.jsonl";
    Trace::Open(path);
    a->SetTrigger("go");
    // open is false already; the set is traced all the same.
    a->SetBool("open", false);
    a->SetFloat("level", 0.25f);
    // The trace is closed before the file is read back, so that its lines are complete.
    Trace::Close();
    std::string text = *ContentFiles::Read(path);
    EXPECT_NE(text.find(R"("ev":"param","obj":"Thing","name":"go","value":true})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("name":"open","value":false})"), std::string::npos) << text;
    // Floats are written with three decimals: 0.25 appears as 0.250.
    EXPECT_NE(text.find(R"("name":"level","value":0.250})"), std::string::npos) << text;
}

TEST_F(ParamAnimatorTest, SpeedParameterHoldsAtZeroAndPlaysAtOne) {
    ParamAnimator* a = Make(R"({"format": 1,
      "parameters": [{"name": "speed", "kind": "float", "default": 0}],
      "clips": [{"name": "slide", "length": 1,
                 "tracks": [{"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}],
                 "events": [{"time": 1, "method": "Ping"}]}],
      "states": [{"name": "Slide", "clip": "slide", "speedParameter": "speed"}],
      "defaultState": "Slide"})");
    // The probe joins the object after Make, yet its Ping is still found, so binding must not
    // happen as early as Make.
    auto* probe = obj->AddComponent<AnimProbe>();
    // 120 frames are 2 s, twice the clip's length. With the speed parameter at its default of 0
    // the clip stays at its start and its event is not reached.
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    EXPECT_EQ(obj->LocalPosition().x, 0);
    EXPECT_TRUE(probe->calls.empty());
    a->SetFloat("speed", 1);
    // 30 frames are 0.5 s, half of the slide from 0 to 10.
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_NEAR(obj->LocalPosition().x, 5, 0.01);
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(obj->LocalPosition().x, 10, 1e-4);  // a clip that does not loop holds its end
    // The event sits exactly at the clip's end, and the frames that run on past the end do not
    // call it again.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Ping"});
}

TEST_F(ParamAnimatorTest, TracksWriteChildTransformActiveAndFields) {
    // Track paths start below the animator's own object, so "Bars/Top" needs these two levels to
    // exist by the time the tracks are bound.
    SceneObject* bars = engine.CreateObject("Bars", obj);
    SceneObject* top = engine.CreateObject("Top", bars);
    auto* probe = top->AddComponent<AnimProbe>();
    ParamAnimator* a = Make(R"({"format": 1,
      "clips": [{"name": "c", "length": 2, "tracks": [
        {"path": "Bars/Top", "property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}]},
        {"path": "Bars/Top", "property": "AnimProbe.tint.a", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]},
        {"path": "Bars/Top", "property": "AnimProbe.amount", "keys": [{"time": 1, "value": 3}, {"time": 2, "value": 5}]},
        {"path": "Bars/Top", "property": "AnimProbe.offset", "keys": [{"time": 0, "value": [1, 2]}]},
        {"path": "Bars/Top", "property": "AnimProbe.flag", "keys": [{"time": 0, "value": false}, {"time": 1.5, "value": true}]},
        {"path": "Bars", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 1.8, "value": false}]}
      ]}],
      "states": [{"name": "S", "clip": "c"}], "defaultState": "S"})");
    EXPECT_TRUE(a->BindErrors().empty());
    // At 0.5 s of 2, a quarter of the way, y is 1 on its way from 0 to 4 and alpha is 0.75 on its
    // way from 1 to 0.
    a->AdvanceAnimation(0.5f);
    EXPECT_NEAR(top->LocalPosition().y, 1, 1e-5);
    EXPECT_NEAR(probe->tint.a, 0.75f, 1e-5);
    EXPECT_EQ(probe->tint.r, 1);  // the other channels are left alone
    EXPECT_EQ(probe->amount, 3);  // before the first key: its value
    EXPECT_EQ(probe->offset, Vec2(1, 2));
    EXPECT_FALSE(probe->flag);
    // At 1.5 s amount is halfway between its keys at 1 and 2, so 4. The flag's second key lies at
    // 1.5 itself and already counts as reached.
    a->AdvanceAnimation(1.0f);
    EXPECT_NEAR(probe->amount, 4, 1e-5);
    EXPECT_TRUE(probe->flag);  // bools step, never interpolate
    EXPECT_TRUE(bars->ActiveSelf());
    // 1.9 s is past the key at 1.8, so Bars is switched off.
    a->AdvanceAnimation(0.4f);
    EXPECT_FALSE(bars->ActiveSelf());
}

TEST_F(ParamAnimatorTest, EventsCallMethodsWithEachArgumentKind) {
    auto* probe = obj->AddComponent<AnimProbe>();
    ParamAnimator* a = Make(R"({"format": 1,
      "clips": [{"name": "c", "length": 1, "events": [
        {"time": 0, "method": "Ping"},
        {"time": 0.2, "method": "TakeFloat", "float": 1.5},
        {"time": 0.4, "method": "TakeInt", "int": 7},
        {"time": 0.6, "method": "TakeString", "string": "hi"},
        {"time": 0.8, "method": "TakeBool", "bool": true}
      ]}],
      "states": [{"name": "S", "clip": "c", "loop": true}], "defaultState": "S"})");
    EXPECT_TRUE(a->BindErrors().empty());
    // An event at time 0 is called by the first advance, not skipped as already passed.
    a->AdvanceAnimation(0.1f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Ping"});
    // Moving from 0.1 to 0.9 passes four events in one advance; each is called, in time order.
    a->AdvanceAnimation(0.8f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "f1.50", "i7", "shi", "btrue"}));
    // 0.9 plus 0.2 wraps round to 0.1 and passes the event at 0 once more, which makes six calls.
    a->AdvanceAnimation(0.2f);  // a looping clip calls its events again on the next pass
    EXPECT_EQ(probe->calls.size(), 6u);
    EXPECT_EQ(probe->calls.back(), "Ping");
}

TEST_F(ParamAnimatorTest, BindingReportsUnknownTargetsWithFileAndPointer) {
    // Child carries a probe but no ParamAnimator, so track 2 fails on the component while track 1
    // fails on the field. The probe on Thing itself serves the events, which look for methods on
    // the animator's own object.
    engine.CreateObject("Child", obj)->AddComponent<AnimProbe>();
    obj->AddComponent<AnimProbe>();
    testing::internal::CaptureStderr();
    ParamAnimator* a = Make(R"({"format": 1,
      "clips": [{"name": "c", "length": 1,
        "tracks": [
          {"path": "Missing", "property": "position.x", "keys": [{"time": 0, "value": 0}]},
          {"path": "Child", "property": "AnimProbe.nothing", "keys": [{"time": 0, "value": 0}]},
          {"path": "Child", "property": "ParamAnimator.speed", "keys": [{"time": 0, "value": 0}]},
          {"path": "Child", "property": "AnimProbe.tint", "keys": [{"time": 0, "value": 1}]},
          {"path": "Child", "property": "wobble", "keys": [{"time": 0, "value": 1}]}
        ],
        "events": [{"time": 0, "method": "TakeFloat", "int": 2}, {"time": 0, "method": "Gone"}]}],
      "states": [{"name": "S", "clip": "c"}], "defaultState": "S"})");
    auto errors = a->BindErrors();
    std::string err = testing::internal::GetCapturedStderr();
    // Five tracks and two events are wrong, and the errors come in that order. ASSERT stops the
    // test here on another count, because the lines below index up to 6.
    ASSERT_EQ(errors.size(), 7u) << err;
    EXPECT_EQ(errors[0],
              "animators/test.json: /clips/0/tracks/0: path \"Missing\": no such child of Thing");
    EXPECT_NE(
        errors[1].find("/clips/0/tracks/1: property \"AnimProbe.nothing\": Child has no field"),
        std::string::npos);
    EXPECT_NE(errors[2].find(
                  "/clips/0/tracks/2: property \"ParamAnimator.speed\": Child has no component"),
              std::string::npos);
    // A whole color needs four numbers and the key gives one; a single channel would be named as
    // in "AnimProbe.tint.a".
    EXPECT_NE(errors[3].find("/clips/0/tracks/3: property \"AnimProbe.tint\" takes 4 number(s)"),
              std::string::npos);
    EXPECT_NE(errors[4].find("/clips/0/tracks/4: property \"wobble\""), std::string::npos);
    // The event passes an int to a method that takes a float; the kinds must match, with no
    // conversion.
    EXPECT_NE(
        errors[5].find("/clips/0/events/0: method \"TakeFloat\" of AnimProbe takes another kind"),
        std::string::npos);
    EXPECT_NE(errors[6].find("/clips/0/events/1: no component of Thing has a method \"Gone\""),
              std::string::npos);
    // The returned text is also logged, with the component and its object put in front.
    EXPECT_NE(err.find("ParamAnimator on Thing: " + errors[0]), std::string::npos);
    a->AdvanceAnimation(0.5f);  // the bad tracks and events are left out, nothing crashes
}

TEST_F(ParamAnimatorTest, EventThatChangesStateStopsTheOldClip) {
    auto* probe = obj->AddComponent<AnimProbe>();
    ParamAnimator* a = Make(R"({"format": 1,
      "clips": [{"name": "first", "length": 1,
                 "tracks": [{"property": "AnimProbe.amount", "keys": [{"time": 0, "value": 9}]}],
                 "events": [{"time": 0.5, "method": "Play", "string": "Second"}, {"time": 0.5, "method": "Ping"}]},
                {"name": "second", "length": 1}],
      "states": [{"name": "First", "clip": "first"}, {"name": "Second", "clip": "second"}],
      "defaultState": "First"})");
    // This advance writes 9 to amount. Setting it to 0 afterwards makes a further write by the old
    // clip visible.
    a->AdvanceAnimation(0.1f);
    probe->amount = 0;
    // Time passes 0.5, where the first event calls the animator's own Play. Ping has the same time
    // but stands second in the list, so it comes after the change of state.
    a->AdvanceAnimation(0.6f);
    EXPECT_EQ(a->CurrentState(), "Second");
    EXPECT_TRUE(probe->calls.empty());  // the old clip's later events are dropped
    EXPECT_EQ(probe->amount, 0);        // and its tracks no longer written
}
