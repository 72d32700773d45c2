/*
 * Presses the pointer once on a spawner that was given no paw print and checks that standard error
 * names the object and says what it lacks.
 */
#include <gtest/gtest.h>

#include "game/bear/TouchIndicatorSpawner.h"
#include "tests/game/GameFixtures.h"

TEST(TouchIndicatorSpawner, APressWithoutAPawPrintIsLoggedNotACrash) {
    Engine engine;
    engine.NewScene("T");
    engine.CreateObject("Prints")->AddComponent<TouchIndicatorSpawner>();
    testing::internal::CaptureStderr();
    Frame(engine, [](Input& in) { in.PointerPress({100, 100}); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Prints: TouchIndicatorSpawner has no paw"), std::string::npos) << err;
}
