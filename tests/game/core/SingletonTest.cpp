/*
 * Tests two helpers of the game core: a singleton component that outlives scene loads and wins
 * over later copies, and setters that move an object along one world axis.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "game/core/Util.h"

namespace {
class Keeper : public Singleton<Keeper> {
public:
    COMPONENT_TYPE(Keeper)
    int value = 0;
};
REGISTER_COMPONENT(Keeper, SceneComponent) {}
}  // namespace

TEST(Singleton, FirstInstanceSurvivesLoadsAndDuplicatesDestroyThemselves) {
    Engine engine;
    engine.NewScene("A");
    auto* first = engine.CreateObject("k1")->AddComponent<Keeper>();
    first->value = 5;
    engine.NewScene("B");
    ASSERT_TRUE(first->IsAlive());
    // Held through a Ref because the duplicate is gone after the next frame: the Ref then tests
    // false, where a raw pointer would dangle.
    Ref<Keeper> dup = engine.CreateObject("k2")->AddComponent<Keeper>();
    engine.RunFrame();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Keeper::Instance(), first);
    engine.Destroy(first->Object());
    engine.RunFrame();
    engine.NewScene("C");
    auto* fresh = engine.CreateObject("k3")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), fresh);
}

TEST(Util, SetsOneWorldCoordinate) {
    Engine engine;
    engine.NewScene("A");
    SceneObject* parent = engine.CreateObject("p");
    parent->SetPosition(Vec3(10, 5, 0));
    SceneObject* child = engine.CreateObject("c", parent);
    child->SetLocalPosition(Vec3(1, 1, 2));
    Util::SetPosX(child, 3);
    // The parent at (10, 5, 0) plus the local (1, 1, 2) gives world (11, 6, 2), so only x changes
    // here.
    EXPECT_EQ(child->Position(), Vec3(3, 6, 2));
    Util::SetPosY(child, -1);
    EXPECT_EQ(child->Position(), Vec3(3, -1, 2));
}
