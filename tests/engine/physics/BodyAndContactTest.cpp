/*
 * Runs small scenes frame by frame through a real engine and checks how bodies, colliders and
 * contact callbacks behave together. Each test builds its objects with the kit's helpers, advances
 * frames, then compares positions or the strings collected by ContactLog. The frame count stands
 * in for time: 60 frames are one second, so expected positions and waits can be worked out by
 * hand. Objects without a Body2D are moved with SetPosition before each frame, and the contacts
 * are expected from the frames that follow.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

TEST(Body2D, DynamicBodyFallsAndItsObjectFollows) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* ball = MakeObject(engine, "ball", {0, 10});
    auto* body = ball->AddComponent<Body2D>();
    ball->AddComponent<CircleCollider2D>();
    RunFrames(engine, 60);
    // One second of free fall at 9.81 is about 4.9 units.
    EXPECT_NEAR(ball->Position().y, 10 - 4.9f, 0.2f);
    // The object's position must be the body's own, not a value one step behind it.
    EXPECT_FLOAT_EQ(body->Position().y, ball->Position().y);
    EXPECT_LT(body->Velocity().y, -9.0f);

    // Code that moves the object moves the body.
    ball->SetPosition(Vec3(3, 20, 0));
    // One frame is enough to show which side wins: if the body still held its old place, the
    // object would snap back to y near 5 instead of staying close to 20.
    engine.RunFrame();
    EXPECT_NEAR(ball->Position().x, 3, 1e-4f);
    EXPECT_GT(ball->Position().y, 19.0f);

    // From here gravity must no longer act and the set velocity replaces the falling speed. At 1
    // unit per second for 60 frames x goes from 3 to 4, while y stays exactly as read before the
    // run.
    body->MakeKinematic();
    body->SetVelocity({1, 0});
    float y = ball->Position().y;
    RunFrames(engine, 60);
    EXPECT_NEAR(ball->Position().x, 4, 1e-3f);
    EXPECT_FLOAT_EQ(ball->Position().y, y);
}

TEST(Body2D, ChildCollidersJoinTheBodyAbove) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* floor = MakeObject(engine, "floor", {0, -0.5f}, "Floor");
    AddBox(floor, {20, 1});
    SceneObject* crate = MakeObject(engine, "crate", {0, 3});
    crate->AddComponent<Body2D>();
    SceneObject* foot = engine.CreateObject("foot", crate);
    // The crate has no collider of its own, so whatever holds it up must come from this child. The
    // foot's centre rests at 0.5 on a floor whose top is at 0, which puts the crate at 1.5.
    foot->SetLocalPosition(Vec3(0, -1, 0));
    AddBox(foot, {1, 1});
    auto* log = foot->AddComponent<ContactLog>();
    RunFrames(engine, 120);
    // The foot carries the crate: it rests with the foot on the floor, one unit above it.
    EXPECT_NEAR(crate->Position().y, 1.5f, 0.05f);
    EXPECT_EQ(log->Count("enter:Floor"), 1);
}

TEST(Contacts, ObjectMovedByCodeEntersStaticTriggerAndTouchesStaticSolid) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* zone = MakeObject(engine, "zone", {3, 0}, "Zone");
    AddBox(zone, {1, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* wall = MakeObject(engine, "wall", {6, 0}, "Wall");
    AddBox(wall, {1, 2});
    auto* wallLog = wall->AddComponent<ContactLog>();
    SceneObject* bear = MakeObject(engine, "bear", {0, 0}, "Player");
    AddBox(bear, {1, 1});
    // A second, larger collider on the same object, this one a trigger, so the zone has two
    // separate colliders tagged Player to report.
    AddBox(bear, {2, 2}, true);
    auto* bearLog = bear->AddComponent<ContactLog>();
    SceneObject* paw = engine.CreateObject("paw", bear);
    paw->tag = "Paw";
    // The paw is a child with its own tag but no body, so its contacts must be reported under Paw
    // and not under the bear's tag.
    AddBox(paw, {0.5f, 0.5f});
    // Two static colliders that overlap from the start never report.
    SceneObject* rock = MakeObject(engine, "rock", {20, 0}, "Rock");
    AddBox(rock, {2, 2});
    auto* rockLog = rock->AddComponent<ContactLog>();
    SceneObject* pit = MakeObject(engine, "pit", {20.5f, 0}, "Pit");
    AddBox(pit, {2, 2}, true);

    for (int i = 0; i < 60; ++i) {
        // The bear slides from x = 0 to 5.9. The zone's left face is at 2.5, so the 2 wide trigger
        // reaches it at x = 1.5, the 1 wide box at 2.0 and the paw at 2.25, which gives the order
        // expected below. The solid box meets the wall's face at 5.5 when x is 5.0, leaving
        // several frames of stay.
        bear->SetPosition(Vec3(0.1f * static_cast<float>(i), 0, 0));
        engine.RunFrame();
    }
    EXPECT_EQ(zoneLog->events,
              (std::vector<std::string>{"trigger:Player", "trigger:Player", "trigger:Paw"}));
    // Both of the bear's colliders enter; its parts never report each other.
    EXPECT_EQ(bearLog->Count("trigger:Zone"), 2);
    EXPECT_EQ(bearLog->Count("trigger:Player"), 0);
    EXPECT_EQ(bearLog->Count("enter:Paw"), 0);
    EXPECT_EQ(bearLog->Count("enter:Wall"), 1);
    EXPECT_EQ(wallLog->Count("enter:Player"), 1);
    EXPECT_GT(wallLog->Count("stay:Player"), 0);
    // The rock spans x 19 to 21 and the pit 19.5 to 21.5, so they do overlap; the log is empty
    // because neither ever moves.
    EXPECT_TRUE(rockLog->events.empty());
}

TEST(Contacts, CollisionEntryStayAndExitNameTheOtherTag) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* floor = MakeObject(engine, "floor", {0, -0.5f}, "Floor");
    AddBox(floor, {20, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    SceneObject* crate = MakeObject(engine, "crate", {0, 2}, "Crate");
    auto* body = crate->AddComponent<Body2D>();
    AddBox(crate, {1, 1});
    auto* crateLog = crate->AddComponent<ContactLog>();
    // Two seconds leave time to fall 1.5 units, which takes a little over half a second, and then
    // to lie still for more than 60 frames.
    RunFrames(engine, 120);
    EXPECT_EQ(crateLog->events.front(), "enter:Floor");
    EXPECT_EQ(crateLog->Count("enter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("enter:Crate"), 1);
    // A stay for every step after the entry, also once the crate sleeps.
    EXPECT_EQ(crateLog->Count("stay:Floor"), static_cast<int>(crateLog->events.size()) - 1);
    EXPECT_GT(crateLog->Count("stay:Floor"), 60);

    // The log is cleared after the jump, so the exit has to be reported by a later step. Five
    // frames of falling cover only about 0.03 units, far too little for the crate to land again
    // and add a second entry.
    body->SetPosition({0, 10});
    crateLog->Clear();
    RunFrames(engine, 5);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"exit:Floor"}));
    EXPECT_EQ(floorLog->Count("exit:Crate"), 1);
}

TEST(Contacts, DisabledColliderStopsContactsAndRayHitsAtOnce) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* floor = MakeObject(engine, "floor", {0, -0.5f}, "Floor");
    BoxCollider2D* floorBox = AddBox(floor, {20, 1});
    SceneObject* crate = MakeObject(engine, "crate", {0, 2}, "Crate");
    crate->AddComponent<Body2D>();
    AddBox(crate, {1, 1});
    auto* crateLog = crate->AddComponent<ContactLog>();
    RunFrames(engine, 60);
    PhysicsWorld& physics = PhysicsWorld::Get();
    // The ray runs along the floor's mid-height from x = 15 to x = 5 and meets the right end at x
    // = 10, well before the crate at x = 0.
    EXPECT_EQ(physics.Raycast({15, -0.5f}, {-1, 0}, 10).object, floor);

    floorBox->SetEnabled(false);
    // No frame runs between the switch and these queries: they must see the disabled collider at
    // once, not after the next step.
    EXPECT_FALSE(physics.Raycast({15, -0.5f}, {-1, 0}, 10));
    EXPECT_EQ(physics.Pick({5, -0.5f}), nullptr);
    crateLog->Clear();
    // Half a second of free fall is about 1.2 units, which takes the crate from its rest at 0.5 to
    // roughly -0.7, below the floor's top.
    RunFrames(engine, 30);
    EXPECT_EQ(crateLog->Count("stay:Floor"), 0);
    EXPECT_EQ(crateLog->Count("enter:Floor"), 0);
    EXPECT_LT(crate->Position().y, 0.0f);  // it fell through

    floorBox->SetEnabled(true);
    EXPECT_EQ(physics.Raycast({15, -0.5f}, {-1, 0}, 10).object, floor);
}

TEST(Contacts, SwitchingOffAndOnWithinAFrameKeepsTheContact) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* zone = MakeObject(engine, "zone", {1, 0}, "Zone");
    AddBox(zone, {4, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* bear = MakeObject(engine, "bear", {-3, 0}, "Player");
    BoxCollider2D* bearBox = AddBox(bear, {1, 1});
    for (int i = 0; i < 40; ++i) {
        // The zone covers x from -1 to 3 and the bear's half width is 0.5, so the bear enters at x
        // = -1.5 and is still inside at the last position, 0.9.
        bear->SetPosition(Vec3(-3 + 0.1f * static_cast<float>(i), 0, 0));
        engine.RunFrame();
        // What a ray feeler does every frame.
        bearBox->SetEnabled(false);
        PhysicsWorld::Get().Raycast({0, 0}, {1, 0}, 1);
        bearBox->SetEnabled(true);
    }
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger:Player"}));
}

TEST(Contacts, FallingBodyHitsAnObjectMovedByCode) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* bear = MakeObject(engine, "bear", {-2, 0}, "Player");
    AddBox(bear, {2, 1});
    SceneObject* item = MakeObject(engine, "item", {0, 3}, "Food");
    item->AddComponent<Body2D>();
    item->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* itemLog = item->AddComponent<ContactLog>();
    auto* bearLog = bear->AddComponent<ContactLog>();
    for (int i = 0; i < 60; ++i) {
        // The item's lower edge falls from 2.7 to the bear's top at 0.5, which takes about 0.67
        // seconds or 40 frames. By then the bear has slid to x = 0 and lies under it, and at the
        // last x of 0.95 its box still covers x = 0.
        bear->SetPosition(Vec3(-2 + 0.05f * static_cast<float>(i), 0, 0));
        engine.RunFrame();
    }
    EXPECT_EQ(itemLog->Count("enter:Player"), 1);
    EXPECT_EQ(bearLog->Count("enter:Food"), 1);
}

namespace {
// Starts a one-second wait when something enters its trigger.
class TriggerWaiter : public SceneComponent {
public:
    COMPONENT_TYPE(TriggerWaiter)
    std::vector<unsigned long long> frames;
    // The sequence starts inside the contact callback, in the middle of a frame, which is where a
    // wait could come out one frame short or long.
    void OnTriggerEnter(const Contact&) override { StartSequence(Wait()); }
    // Notes the frame number before and after the wait, so the difference is the length of the
    // wait in frames.
    Sequence Wait() {
        frames.push_back(Engine::Get().FrameCount());
        co_await WaitSeconds(1);
        frames.push_back(Engine::Get().FrameCount());
    }
};
REGISTER_COMPONENT(TriggerWaiter, SceneComponent) {}
}  // namespace

TEST(Contacts, AWaitBegunInAContactEndsSixtyFramesLater) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* zone = MakeObject(engine, "zone", {0, 0});
    AddBox(zone, {1, 1}, true);
    auto* waiter = zone->AddComponent<TriggerWaiter>();
    SceneObject* mover = MakeObject(engine, "mover", {5, 0});
    AddBox(mover, {1, 1});
    // The boxes start 5 units apart, so these frames pass without a contact and the entry comes
    // from the later move.
    RunFrames(engine, 5);
    mover->SetPosition(Vec3(0, 0, 0));
    // Ten frames more than the wait needs, so the second number is recorded before the size check.
    RunFrames(engine, 70);
    ASSERT_EQ(waiter->frames.size(), 2u);
    EXPECT_EQ(waiter->frames[1], waiter->frames[0] + 60);
}
