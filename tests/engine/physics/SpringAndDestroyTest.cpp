/*
 * Checks the spring joint by letting a body settle and measuring its distance from the origin,
 * then stresses creation and destruction of objects inside contact handlers. The spring tests
 * share one builder and differ in gravity, body type and the fields set before the first frame.
 * The last test keeps a chain of falling items going and ends by checking that no entity outlives
 * the engine.
 */
#include <gtest/gtest.h>

#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {
float DistanceToOrigin(SceneObject* o) {
    return o->Position().XY().Length();
}

// Builds the body one unit below the origin, the point the tests measure from, and hands the joint
// back through the reference. A damping ratio of 1 is critical damping: the body settles without
// swinging, so a few seconds are enough to compare distances.
SceneObject* Hanging(Engine& engine, float gravityScale, BodyType bodyType,
                     SpringJoint2D*& spring) {
    SceneObject* o = MakeObject(engine, "spider", {0, -1});
    auto* body = o->AddComponent<Body2D>();
    body->gravityScale = gravityScale;
    body->bodyType = bodyType;
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = 0.1f;
    spring = o->AddComponent<SpringJoint2D>();
    spring->frequency = 2;
    spring->dampingRatio = 1;
    return o;
}

// Destroys its item on touching the floor and spawns a new one above, like falling items.
class Respawner : public SceneComponent {
public:
    COMPONENT_TYPE(Respawner)
    static int destroyed;
    void OnCollisionEnter(const Contact& c) override {
        if (c.OtherTag() != "Floor") return;
        ++destroyed;
        // Switching the collider off first keeps it from reporting further contacts while it waits
        // to be destroyed.
        GetComponent<Collider2D>()->SetEnabled(false);
        Engine::Get().Destroy(Object());
        // The position is read after Destroy, so the handler relies on its object staying readable
        // until it returns.
        Spawn(Engine::Get(), Object()->Position().x);
        // Destroying the other side from the handler is safe too.
        if (destroyed == 25) Engine::Get().Destroy(c.other);
    }
    // The new item carries a Respawner too, so each landing replaces one item with another and the
    // number of falling items stays the same.
    static void Spawn(Engine& engine, float x) {
        SceneObject* o = MakeObject(engine, "item", {x, 3});
        o->AddComponent<Body2D>();
        o->AddComponent<CircleCollider2D>()->radius = 0.3f;
        o->AddComponent<Respawner>();
    }
};
int Respawner::destroyed = 0;
REGISTER_COMPONENT(Respawner, SceneComponent) {}
}  // namespace

TEST(SpringJoint2D, FollowsDistanceChangesAtRunTime) {
    Engine engine;
    engine.NewScene("T");
    SpringJoint2D* spring = nullptr;
    SceneObject* spider = Hanging(engine, 0, BodyType::Dynamic, spring);
    RunFrames(engine, 120);
    // No distance was set, and the spider stays at the one unit it started from.
    EXPECT_NEAR(DistanceToOrigin(spider), 1, 0.02f);
    spring->SetDistance(3);
    RunFrames(engine, 240);
    EXPECT_NEAR(DistanceToOrigin(spider), 3, 0.02f);
    spring->SetDistance(0);
    RunFrames(engine, 240);
    EXPECT_LT(DistanceToOrigin(spider), 0.05f);
}

TEST(SpringJoint2D, PullsOnceAKinematicBodyTurnsDynamic) {
    Engine engine;
    engine.NewScene("T");
    SpringJoint2D* spring = nullptr;
    SceneObject* fruit = Hanging(engine, 0, BodyType::Kinematic, spring);
    // Set as a plain field before the first frame, unlike SetDistance, which the test above uses
    // on a running joint.
    spring->distance = 3;
    RunFrames(engine, 60);
    // The spring wants 3 units, but a kinematic body does not give way to it.
    EXPECT_FLOAT_EQ(DistanceToOrigin(fruit), 1);
    fruit->GetComponent<Body2D>()->MakeDynamic();
    RunFrames(engine, 240);
    EXPECT_NEAR(DistanceToOrigin(fruit), 3, 0.02f);
}

TEST(SpringJoint2D, FrequencyZeroHoldsTheDistanceRigidly) {
    Engine engine;
    engine.NewScene("T");
    SpringJoint2D* spring = nullptr;
    SceneObject* weight = Hanging(engine, 1, BodyType::Dynamic, spring);
    spring->frequency = 0;
    spring->distance = 2;
    RunFrames(engine, 240);
    // Gravity is on here, so a soft spring would hang lower than its set length.
    EXPECT_NEAR(weight->Position().y, -2, 0.02f);
}

TEST(Contacts, DestroyingAndSpawningFromContactHandlersIsSafe) {
    // The counter is static and keeps its value between tests.
    Respawner::destroyed = 0;
    {
        Engine engine;
        engine.NewScene("T");
        SceneObject* floor = MakeObject(engine, "floor", {0, -0.5f}, "Floor");
        AddBox(floor, {50, 1});
        Ref<SceneObject> floorRef(floor);
        // Twenty items stand one unit apart from x = -10 to 9; with a radius of 0.3 they do not
        // touch each other. The first wave brings 20 landings, so the 25th, which destroys the
        // floor, falls in the second.
        for (int i = 0; i < 20; ++i) Respawner::Spawn(engine, static_cast<float>(i) - 10);
        RunFrames(engine, 240);
        EXPECT_FALSE(floorRef);
        EXPECT_GE(Respawner::destroyed, 25);
        // With the floor gone the items fall for good.
        int after = Respawner::destroyed;
        RunFrames(engine, 120);
        // Twenty items are alive at a time, so the bound allows each one last landing.
        EXPECT_LE(Respawner::destroyed, after + 20);
    }
    // Checked outside the block, because the engine must be gone before the table can be empty.
    EXPECT_EQ(EntityTable::LiveCount(), 0u);
}
