/*
 * Checks the questions game code puts to the physics world: 2D rays, picking the object under a
 * point, and 3D rays against boxes filtered by layer. Scenes are laid out so that each expected
 * hit follows from box edges. Several checks switch a collider off and ask again without a frame
 * in between, so queries must follow the enabled state directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider3D.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {
// Counts presses across all PressLog instances, so a test has to reset it before it sends its
// press.
int g_presses = 0;
class PressLog : public SceneComponent {
public:
    COMPONENT_TYPE(PressLog)
    void OnPressed() override { ++g_presses; }
};
REGISTER_COMPONENT(PressLog, SceneComponent) {}
}  // namespace

TEST(Raycast, HitsTriggersAndTheFirstHitWins) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* bear = MakeObject(engine, "bear", {0, 0}, "Player");
    BoxCollider2D* bearBox = AddBox(bear, {1, 1});
    SceneObject* zone = MakeObject(engine, "zone", {2, 0}, "Zone");
    AddBox(zone, {0.5f, 2}, true);
    SceneObject* wall = MakeObject(engine, "wall", {4, 0}, "Wall");
    AddBox(wall, {0.5f, 2});
    SceneObject* far = MakeObject(engine, "far", {6, 0}, "Wall");
    AddBox(far, {0.5f, 2});
    engine.RunFrame();
    PhysicsWorld& physics = PhysicsWorld::Get();

    // The ray starts at x = -2 and meets the bear's left face at -0.5, so it has covered 1.5 of
    // its 10 units: fraction 0.15.
    RaycastHit hit = physics.Raycast({-2, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.object, bear);
    EXPECT_NEAR(hit.point.x, -0.5f, 0.02f);
    EXPECT_NEAR(hit.fraction, 0.15f, 0.01f);

    // The feeler pattern: own collider off, cast, on again.
    bearBox->SetEnabled(false);
    // With the bear off, the next face is the zone's at 1.75, and triggers count by default.
    // Passing false skips them, so the second ray goes on to the wall at 3.75. The third is 3.5
    // long, ends at x = 1.5 and stops short of the zone.
    RaycastHit feeler = physics.Raycast({-2, 0}, {1, 0}, 10);
    RaycastHit solid = physics.Raycast({-2, 0}, {1, 0}, 10, false);
    RaycastHit shortRay = physics.Raycast({-2, 0}, {1, 0}, 3.5f);
    bearBox->SetEnabled(true);
    EXPECT_EQ(feeler.object, zone);
    EXPECT_TRUE(feeler.collider->isTrigger);
    EXPECT_EQ(solid.object, wall);
    EXPECT_FALSE(shortRay);
    EXPECT_EQ(physics.Raycast({-2, 0}, {1, 0}, 10).object, bear);
    // A direction of zero length gives no hit.
    EXPECT_FALSE(physics.Raycast({-2, 0}, {0, 0}, 10));
}

TEST(Pick, FindsTheActiveObjectWithAnEnabledColliderUnderThePoint) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* back = MakeObject(engine, "back", {0, 0});
    AddBox(back, {2, 2}, true);
    SceneObject* front = MakeObject(engine, "front", {0, 0});
    // The smaller z lies in front, so this object wins where both boxes cover the point.
    front->SetPosition(Vec3(0, 0, -1));
    BoxCollider2D* frontBox = AddBox(front, {1, 1});
    PhysicsWorld& physics = PhysicsWorld::Get();
    // No frame has run yet, and picking already finds the new colliders. The front box reaches 0.5
    // from the centre and the back one 1, so 0.2 is inside both and 0.8 inside the back box alone.
    EXPECT_EQ(physics.Pick({0.2f, 0.2f}), front);
    EXPECT_EQ(physics.Pick({0.8f, 0.8f}), back);
    EXPECT_EQ(physics.Pick({5, 5}), nullptr);
    frontBox->SetEnabled(false);
    EXPECT_EQ(physics.Pick({0.2f, 0.2f}), back);
    back->SetActive(false);
    EXPECT_EQ(physics.Pick({0.2f, 0.2f}), nullptr);
}

TEST(Pick, PressHandlersUseTheScreenToWorldConversion) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* bush = MakeObject(engine, "bush", {3, 2});
    AddBox(bush, {1, 1});
    bush->AddComponent<PressLog>();
    // Screen point (300, 200) becomes world point (3, 2), the centre of the bush.
    PhysicsWorld::Get().screenToWorld = [](Vec2 s) { return s / 100.0f; };
    engine.RunFrame();
    g_presses = 0;
    engine.GetInput().BeginFrame();
    engine.GetInput().PointerPress({300, 200});
    engine.RunFrame();
    EXPECT_EQ(g_presses, 1);
    // The hook takes screen points: (3, 2) converts to (0.03, 0.02), far from the bush, so it
    // finds nothing.
    EXPECT_EQ(engine.pickObject({3, 2}), nullptr);
}

TEST(Raycast3D, NearestBoxOnTheMaskedLayers) {
    Engine engine;
    engine.NewScene("T");
    auto box = [&](const char* name, float z, int layer) {
        SceneObject* o = engine.CreateObject(name);
        o->SetPosition(Vec3(0, 0, z));
        auto* b = o->AddComponent<BoxCollider3D>();
        b->size = Vec3(10, 10, 1);
        // The layer is a bit number, matched in the mask as 1 << layer.
        b->layer = layer;
        return b;
    };
    box("near", 0, 1);
    BoxCollider3D* far = box("far", 5, 2);
    PhysicsWorld& physics = PhysicsWorld::Get();
    struct Case {
        int mask;
        bool hits;
        float z;
    };
    // Boxes are 1 deep, so the near one at z = 0 is entered at -0.5 and the far one at z = 5 at
    // 4.5. With both layers in the mask the nearer face wins; layer 3 holds no box.
    for (Case c : {Case{1 << 1, true, -0.5f}, Case{1 << 2, true, 4.5f},
                   Case{(1 << 1) | (1 << 2), true, -0.5f}, Case{1 << 3, false, 0}}) {
        Vec3 hit;
        EXPECT_EQ(physics.Raycast3D({1, 2, -10}, {0, 0, 1}, c.mask, hit), c.hits) << c.mask;
        if (c.hits) {
            EXPECT_EQ(hit, Vec3(1, 2, c.z)) << c.mask;
        }
    }
    Vec3 hit;
    // The mask lets every layer through, so the miss is due to x = 20 lying outside the boxes,
    // which end at 5.
    EXPECT_FALSE(physics.Raycast3D({20, 0, -10}, {0, 0, 1}, ~0, hit));
    far->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast3D({1, 2, -10}, {0, 0, 1}, 1 << 2, hit));
}
