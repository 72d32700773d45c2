/*
 * Follows a fruit drag from the canvas button to the scene and back. A press on the button calls
 * UIFruit.StartDragging, which starts the drag on DragObject; a pointer ray then moves the handle
 * over the drag surface, and coming near the bear turns on following. Release, or a cinematic,
 * drops the fruit: the body returns to rest, the handle is parked and the button picture
 * reappears. The later tests cover the paw prints that a touch leaves on the canvas, at two
 * reference resolutions.
 */
#include <gtest/gtest.h>

#include "engine/animator/ParamAnimator.h"
#include "engine/canvas/AnchoredRect.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/UIButton.h"
#include "engine/canvas/UIImage.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bear/BearControl.h"
#include "game/bear/DragObject.h"
#include "game/bear/TouchIndicator.h"
#include "game/bear/TouchIndicatorSpawner.h"
#include "game/bear/UIFruit.h"
#include "game/bear/UIFruitHider.h"
#include "game/bear/WalkTowards.h"
#include "tests/game/GameFixtures.h"

namespace {
// Where a dropped handle is put, far outside the distance at which the bear follows. The tests
// compare it exactly, so it must equal the position DragObject uses.
const Vec3 kParked(100000, 100000, 100000);

// The story bear with the on-screen fruit button at the bottom-left corner, its press
// bound to UIFruit.StartDragging as in the level.
class FruitDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewScene("T");
        MakeCameraAndSurface(engine);
        bear = MakeStoryBear(engine, {.position = {0, 0}});
        SceneObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        button = engine.CreateObject("FruitButton", canvas);
        auto* rect = button->AddComponent<AnchoredRect>();
        // Anchor y grows downwards, so (0, 1) is the bottom-left corner and the offset (60, -60)
        // moves the button right and up into the screen.
        rect->anchorMin = rect->anchorMax = Vec2(0, 1);
        rect->anchoredPosition = Vec2(60, -60);
        button->AddComponent<UIImage>();
        // The picture is a child object, so it can be hidden during a drag while the button itself
        // stays active.
        picture = engine.CreateObject("ButtonFruit", button)->AddComponent<UIImage>();
        ui = button->AddComponent<UIFruit>();
        ui->gameFruit = bear.drag;
        ui->buttonFruit = picture;
        auto* press = button->AddComponent<UIButton>();
        // The binding finds its method by text, so renaming UIFruit or StartDragging means
        // changing these strings too.
        MethodBinding startDrag;
        startDrag.target = button;
        startDrag.component = "UIFruit";
        startDrag.method = "StartDragging";
        press->onDown.push_back(startDrag);
        Frames(engine, 1);
    }
    Vec2 ButtonCentre() const { return *ControlCenter(button); }
    // Presses the fruit button, then drags to `world` in the next frame.
    void PressAndDragTo(Vec2 world) {
        // Press and move need separate frames: the press has to land on the button to start the
        // drag, and the move then carries the handle away from it.
        Frame(engine, [&](Input& in) { in.PointerPress(ButtonCentre()); });
        Frame(engine, [&](Input& in) { in.PointerMove(ScreenOf(world)); });
    }
    void Release() {
        Frame(engine, [](Input& in) { in.PointerRelease(); });
    }

    Engine engine;
    StoryBear bear;
    SceneObject* button = nullptr;
    UIImage* picture = nullptr;
    UIFruit* ui = nullptr;
};
}  // namespace

TEST_F(FruitDragTest, PressingTheButtonStartsADragAndTheNextFrameReleaseEndsIt) {
    bear.fruit->SetVelocity(Vec2(3, 3));
    Frame(engine, [&](Input& in) { in.PointerPress(ButtonCentre()); });
    EXPECT_TRUE(bear.drag->dragging);
    EXPECT_EQ(bear.drag->uiFruit.Get(), ui);
    EXPECT_FALSE(picture->Object()->ActiveSelf());
    EXPECT_EQ(bear.fruit->GetBodyType(), BodyType::Dynamic);
    // The handle jumped under the finger in the press frame.
    Vec3 handle = bear.drag->Object()->Position();
    // The expected point is computed from the same screen position, so the check holds wherever
    // the layout puts the button.
    Vec3 under = ScreenToWorldMain(ButtonCentre());
    EXPECT_NEAR(handle.x, under.x, 1e-3);
    EXPECT_NEAR(handle.y, under.y, 1e-3);

    // A release one frame after the press must undo the whole start: flags, picture, body type,
    // and the positions of fruit and handle.
    Release();
    EXPECT_FALSE(bear.drag->dragging);
    EXPECT_FALSE(bear.drag->following);
    EXPECT_TRUE(picture->Object()->ActiveSelf());
    EXPECT_EQ(bear.fruit->GetBodyType(), BodyType::Kinematic);
    EXPECT_EQ(bear.fruit->Object()->Position().XY(), bear.fruitRest->Position().XY());
    EXPECT_EQ(bear.drag->Object()->Position(), kParked);
}

// The spring gives the fruit speed during a drag (a quick tap flings it at about 120
// units/s); the drop must leave it resting where it belongs, not flying on.
TEST_F(FruitDragTest, TheDropLeavesTheFruitRestingWithoutSpeed) {
    for (Vec2 speed : {Vec2(120, 0), Vec2(0, 40)}) {
        Frame(engine, [&](Input& in) { in.PointerPress(ButtonCentre()); });
        // Set between press and release, in place of the spring's pull. Were the speed kept, the
        // 30 frames below would carry the fruit 120 * 0.5 = 60 units away.
        bear.fruit->SetVelocity(speed);
        Release();
        EXPECT_EQ(bear.fruit->Velocity(), Vec2(0, 0));
        Frames(engine, 30);
        EXPECT_EQ(bear.fruit->Object()->Position().XY(), bear.fruitRest->Position().XY());
        EXPECT_EQ(bear.fruit->Velocity(), Vec2(0, 0));
    }
}

TEST_F(FruitDragTest, StartingADragWhileThePointerIsUpEndsItAtOnce) {
    // Called directly, with no frame run, so the drag is started and ended within this one call,
    // and the picture is back when it returns.
    ui->StartDragging();
    EXPECT_FALSE(bear.drag->dragging);
    EXPECT_TRUE(picture->Object()->ActiveSelf());
}

// Pointer at the screen centre puts the handle at world (0, 0); the bear stands to its
// left at the given distance.
class FollowDistance : public FruitDragTest,
                       public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(FollowDistance, FollowsOnlyBelowTheThreshold) {
    auto [distance, follows] = GetParam();
    // With the handle at x 0 the bear's distance is exactly the parameter. The limit is strict:
    // 3.99 follows, 4.0 does not.
    bear.object->SetPosition(Vec3(-distance, 0, 0));
    PressAndDragTo(Vec2(0, 0));
    // Stops the test if the handle is elsewhere, since the distance would then not be the one
    // being tested.
    ASSERT_NEAR(bear.drag->Object()->Position().x, 0, 1e-6);
    ASSERT_NEAR(bear.drag->Object()->Position().y, 0, 1e-6);
    EXPECT_EQ(bear.drag->following, follows);
}

INSTANTIATE_TEST_SUITE_P(Fruit, FollowDistance,
                         ::testing::Values(std::pair{3.99f, true}, std::pair{4.0f, false},
                                           std::pair{20.0f, false}));

TEST_F(FruitDragTest, OnceFollowedTheFruitStaysFollowedWhereverItGoes) {
    PressAndDragTo(Vec2(2, 0));
    ASSERT_TRUE(bear.drag->following);
    // Both points are about 9.8 units from the bear's start, well over the limit of 4. Following
    // was set at distance 2 and must not be worked out afresh from the new distance.
    Frame(engine, [&](Input& in) { in.PointerMove(ScreenOf(Vec2(9, 4))); });
    Frame(engine, [&](Input& in) { in.PointerMove(ScreenOf(Vec2(-9, -4))); });
    EXPECT_TRUE(bear.drag->following);
    EXPECT_GT(Vec2::Distance(bear.drag->Object()->Position().XY(), Vec2(0, 0)), 9);
}

TEST_F(FruitDragTest, APointerRayThatMissesLeavesTheHandleWhereItWas) {
    PressAndDragTo(Vec2(2, 0));
    Vec3 before = bear.drag->Object()->Position();
    // The surface is on kDragLayer, so a mask for the next layer up makes the ray hit nothing
    // while the drag goes on.
    bear.drag->raycastLayerMask = 1 << (kDragLayer + 1);
    Frame(engine, [&](Input& in) { in.PointerMove(ScreenOf(Vec2(-6, 2))); });
    EXPECT_EQ(bear.drag->Object()->Position(), before);
    EXPECT_TRUE(bear.drag->dragging);
}

TEST_F(FruitDragTest, ACinematicStartingMidDragDropsTheFruitAndTheDragDoesNotResume) {
    PressAndDragTo(Vec2(2, 0));
    ASSERT_TRUE(bear.drag->following);
    // The drop happens inside this call; the checks below run before another frame.
    bear.control->StartCinematic();
    EXPECT_FALSE(bear.drag->dragging);
    EXPECT_FALSE(bear.drag->following);
    EXPECT_TRUE(picture->Object()->ActiveSelf());
    EXPECT_EQ(bear.drag->Object()->Position(), kParked);
    // The finger is still down, yet nothing picks the drag up again.
    Frames(engine, 3);
    // The end of the cinematic is where a drag might come back, as the pointer is still held. It
    // must not: a new press is needed.
    bear.control->EndCinematic();
    Frames(engine, 3);
    EXPECT_FALSE(bear.drag->dragging);
    EXPECT_EQ(bear.drag->Object()->Position(), kParked);
}

TEST(FruitDrop, WithoutAButtonTheDropStillRestsTheFruit) {
    Engine engine;
    engine.NewScene("T");
    StoryBear bear = MakeStoryBear(engine);
    ASSERT_FALSE(bear.drag->uiFruit);
    // Puts the body in the state a drag would leave it in. No press came before, so uiFruit is
    // null and ForceDrop has to manage without a picture to show.
    bear.fruit->MakeDynamic();
    bear.drag->ForceDrop();
    EXPECT_EQ(bear.fruit->GetBodyType(), BodyType::Kinematic);
    EXPECT_EQ(bear.fruit->Object()->Position().XY(), bear.fruitRest->Position().XY());
    EXPECT_EQ(bear.drag->Object()->Position(), kParked);
}

TEST(FruitHider, DisableFruitDeactivatesIt) {
    Engine engine;
    engine.NewScene("T");
    auto* hider = engine.CreateObject("Hider")->AddComponent<UIFruitHider>();
    hider->fruit = engine.CreateObject("SomeFruit");
    hider->DisableFruit();
    EXPECT_FALSE(hider->fruit->ActiveSelf());
}

namespace {
// A canvas at a reference resolution, one control in its top-left corner, a paw-print
// template anchored to the canvas's top-left corner, and the spawner.
class PawPrintTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        engine.NewScene("T");
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = GetParam();
        SceneObject* control = engine.CreateObject("Control", canvas);
        auto* rect = control->AddComponent<AnchoredRect>();
        // Anchors and pivot at (0, 0) make the control cover 0 to 100 reference units from the
        // top-left corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0, 0);
        rect->sizeDelta = Vec2(100, 100);
        control->AddComponent<UIImage>();
        // Templates wait under an inactive holder, so that they never run themselves.
        SceneObject* templates = engine.CreateObject("Templates");
        templates->SetActive(false);
        SceneObject* paw = engine.CreateObject("PawPrint", templates);
        auto* pawRect = paw->AddComponent<AnchoredRect>();
        pawRect->anchorMin = pawRect->anchorMax = Vec2(0, 0);
        pawRect->sizeDelta = Vec2(10, 10);
        paw->AddComponent<SpriteRenderer>();
        paw->AddComponent<ParamAnimator>()->controller.Load("PawPrint");
        paw->AddComponent<TouchIndicator>();
        auto* spawner = engine.CreateObject("Spawner")->AddComponent<TouchIndicatorSpawner>();
        spawner->canvas = canvas;
        spawner->paw = paw;
        Frames(engine, 1);
    }
    // Looks at the canvas's direct children, so the template under its own holder is not counted,
    // and the control is skipped because it has no TouchIndicator.
    std::vector<TouchIndicator*> Prints() const {
        std::vector<TouchIndicator*> out;
        for (SceneObject* c : canvas->Children())
            if (auto* t = c->GetComponent<TouchIndicator>()) out.push_back(t);
        return out;
    }
    void Tap(Vec2 screen) {
        Frame(engine, [&](Input& in) { in.PointerPress(screen); });
        Frame(engine, [](Input& in) { in.PointerRelease(); });
    }
    Engine engine;
    SceneObject* canvas = nullptr;
};
}  // namespace

TEST_P(PawPrintTest, OnePrintPerPressAtThePointerAndNoneOnControls) {
    // Turns reference units into screen pixels: 1 for a width of 1280, 2 for 640. The tap at 50
    // units is then at pixel 50 or 100, the middle of the control in both cases.
    float scale = 1280 / GetParam().x;
    Tap(Vec2(50, 50) * scale);  // on the control
    EXPECT_TRUE(Prints().empty());
    Vec2 touch(700, 400);
    Tap(touch);
    // Holding the pointer down makes no more prints.
    Frame(engine, [&](Input& in) { in.PointerPress(touch); });
    // The pointer stays down for three more frames. The second press adds one print and the
    // holding none, which gives 2 in total.
    Frames(engine, 3);
    auto prints = Prints();
    ASSERT_EQ(prints.size(), 2u);
    auto corners = prints[0]->GetComponent<AnchoredRect>()->GetScreenCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre. At a reference width of 640 the
    // touch at pixel (700, 400) is (350, 200) in canvas units, so a print placed without scaling
    // would be off.
    Vec2 centre = (corners[0] + corners[2]) / 2;
    EXPECT_NEAR(centre.x, touch.x, 1e-3);
    EXPECT_NEAR(centre.y, touch.y, 1e-3);
    float speed = prints[0]->GetComponent<ParamAnimator>()->GetFloat("speed");
    EXPECT_GE(speed, 0.8f);
    EXPECT_LE(speed, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Fruit, PawPrintTest, ::testing::Values(Vec2(1280, 720), Vec2(640, 360)));

TEST_P(PawPrintTest, SelfDestroyRemovesThePrint) {
    Tap(Vec2(700, 400));
    auto prints = Prints();
    ASSERT_EQ(prints.size(), 1u);
    prints[0]->SelfDestroy();
    // The print is looked for after a frame, by which time it must have left the canvas's
    // children.
    Frames(engine, 1);
    EXPECT_TRUE(Prints().empty());
}
