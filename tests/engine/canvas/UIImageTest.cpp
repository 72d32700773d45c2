#include <gtest/gtest.h>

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
