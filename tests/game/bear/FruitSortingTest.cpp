#include <gtest/gtest.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/ShapeRenderer.h"
#include "game/bear/FruitSorting.h"
#include "game/bear/WalkTowards.h"
#include "tests/game/GameFixtures.h"

namespace {
struct SortedFruit {
    StoryBear bear;
    ShapeRenderer* body = nullptr;
    ShapeRenderer* leaf = nullptr;
};

SortedFruit MakeSortedFruit(Engine& engine) {
    SortedFruit f;
    f.bear = MakeStoryBear(engine);  // seated at (0, -3); its box reaches from y -4 to -2
    SceneObject* fruit = f.bear.fruit->Object();
    f.body = fruit->AddComponent<ShapeRenderer>();
    f.body->sortingOrder = 20;
    f.leaf = engine.CreateObject("Leaf", fruit)->AddComponent<ShapeRenderer>();
    f.leaf->sortingOrder = 21;
    fruit->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* sorting = fruit->AddComponent<FruitSorting>();
    sorting->bear = f.bear.walk;
    sorting->behindOrder = 3;
    // The gait flags are set by hand below: the walk must not stop them.
    f.bear.walk->SetEnabled(false);
    return f;
}
}  // namespace

TEST(FruitSorting, TheFruitGoesBehindTheSeatedBearOnlyWhileItRestsOverItsBody) {
    Engine engine;
    SortedFruit f = MakeSortedFruit(engine);
    struct Case {
        Vec2 fruit;
        bool walking;
        int body, leaf;
    } cases[] = {
        {{0.3f, -2.5f}, false, 3, 4},    // over the seated bear: behind it, leaf still above
        {{-1.2f, -2.5f}, false, 3, 4},   // resting before its chest
        {{3, -2.5f}, false, 20, 21},     // out of its reach
        {{0.3f, 0}, false, 20, 21},      // above its head
        {{0.3f, -4.2f}, false, 3, 4},    // held at its feet, the centre below its box
        {{0.3f, -4.4f}, false, 20, 21},  // below its feet, clear of it
        {{0.3f, -2.5f}, true, 20, 21},   // the bear walks past: the fruit stays in front
    };
    for (const Case& c : cases) {
        f.bear.fruit->Object()->SetPosition(Vec3(c.fruit));
        f.bear.walk->isWalking = c.walking;
        engine.RunFrame();
        EXPECT_EQ(f.body->sortingOrder, c.body)
            << c.fruit.x << "," << c.fruit.y << " " << c.walking;
        EXPECT_EQ(f.leaf->sortingOrder, c.leaf)
            << c.fruit.x << "," << c.fruit.y << " " << c.walking;
    }
}
