#include <gtest/gtest.h>

#include "engine/canvas/UIMask.h"
#include "tests/engine/canvas/CanvasTestScene.h"

// A framed control draws its frame outside its rectangle, in one mesh with its fill, and
// the frame fades with the control's colour.
TEST(UIImage, OutlinedControlsDrawTheirFrameOutsideAndFadeWithIt) {
    Engine engine;
    engine.NewScene("T");
    SceneObject* canvas = MakeCanvas();
    // 200 x 100 at the screen's centre.
    SceneObject* o = MakeControl("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* image = o->GetComponent<UIImage>();
    image->outlineWidth = 6;
    image->color = {1, 1, 1, 0.5f};
    image->outlineColor = {0, 0, 0, 1};
    DrawList list;
    canvas->GetComponent<Canvas>()->Submit(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    ASSERT_EQ(item.kind, ShapeKind::Mesh);
    EXPECT_TRUE(item.screenSpace);
    EXPECT_NEAR(item.mesh->low.x, 640 - 100 - 6, 0.01);
    EXPECT_NEAR(item.mesh->high.y, 360 + 50 + 6, 0.01);
    EXPECT_FLOAT_EQ(item.mesh->vertices.front().color.a, 0.5f) << "the frame";
    EXPECT_FLOAT_EQ(item.mesh->vertices.back().color.a, 0.5f) << "the fill";
}

// A mask's shape is a hole in the items drawn outside it; shown, it is drawn as well, as a
// plain copy just before the hole, and the controls after it keep their places.
TEST(UIImage, AMaskShapeShownIsDrawnAsACopyBeforeItsHole) {
    for (bool shown : {false, true}) {
        Engine engine;
        engine.NewScene("T");
        SceneObject* canvas = MakeCanvas();
        SceneObject* paw = MakeControl("Paw", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 60});
        paw->AddComponent<UIMask>()->showMaskGraphic = shown;
        paw->GetComponent<UIImage>()->shape = ShapeType::Ellipse;
        MakeControl("After", canvas, {0, 0}, {0, 0}, {50, 50}, {10, 10});
        DrawList list;
        for (int frame = 0; frame < 2; ++frame) {  // the second fills the kept items again
            list.Clear();
            canvas->GetComponent<Canvas>()->Submit(list);
            auto items = list.Items();
            ASSERT_EQ(items.size(), shown ? 3u : 2u);
            const DrawItem& hole = items[shown ? 1 : 0];
            EXPECT_EQ(hole.maskRole, MaskRole::Hole);
            EXPECT_EQ(hole.kind, ShapeKind::Polygon);
            EXPECT_EQ(hole.points.size(), 48u);
            if (shown) {
                EXPECT_EQ(items[0].maskRole, MaskRole::None);
                EXPECT_EQ(items[0].maskId, hole.maskId);
                EXPECT_EQ(items[0].points, hole.points);
            }
            EXPECT_EQ(items.back().maskRole, MaskRole::None) << "the control after the mask";
            EXPECT_EQ(items.back().maskId, 0);
        }
    }
}
