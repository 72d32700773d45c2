/*
 * Feeds colliders with unusable fields to the engine and checks both the message on standard error
 * and that nothing can be picked afterwards. Each case runs in an engine and scene of its own, so
 * no shape or message carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsTestKit.h"

// Fields that cannot make a body or a shape are refused with a message naming the object
// and the field; nothing collides in their place.
TEST(ContentErrors, BadBodyAndShapeFieldsAreReported) {
    // The expected text is matched as a part of the output, so it may stop before the wording that
    // follows the field name.
    struct Case {
        const char* expected;
        std::function<void(SceneObject*)> build;
    };
    const Case cases[] = {
        {"CircleCollider2D on object 'thing', field radius",
         [](SceneObject* o) { o->AddComponent<CircleCollider2D>()->radius = 0; }},
        {"BoxCollider2D on object 'thing', field size",
         [](SceneObject* o) {
             o->AddComponent<BoxCollider2D>()->size = {0, 1};
         }},
        {"PolygonCollider2D on object 'thing', field points: a polygon needs 3 to 8 points",
         [](SceneObject* o) {
             o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
         }},
        {"EdgeCollider2D on object 'thing', field points",
         [](SceneObject* o) {
             o->AddComponent<EdgeCollider2D>()->points = {{1, 1}, {1, 1}};
         }},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.NewScene("T");
        SceneObject* o = MakeObject(engine, "thing", {0, 0});
        c.build(o);
        // The fields are set before the capture starts, so the message must come from the first
        // frame, when the finished values are read.
        testing::internal::CaptureStderr();
        engine.RunFrame();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        bool bodyCase = o->GetComponent<Body2D>() != nullptr;
        EXPECT_EQ(PhysicsWorld::Get().Pick({0, 0}) == o, bodyCase) << c.expected;
    }
}
