#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

// A list cleared for the next frame hands its items out again: each must start as a
// default item, whatever the last frame left in that place, and keep the room of its
// points and text.
TEST(DrawList, AnItemHandedOutAgainStartsAsADefaultItemWithItsRoomKept) {
    DrawList list;
    DrawItem& first = list.Add();
    first.kind = ShapeKind::Text;
    first.text = "a text too long for a string's own room";
    first.points = {{1, 2}, {3, 4}, {5, 6}};
    first.order = 9;
    first.screenSpace = true;
    first.maskId = 3;
    first.maskRole = MaskRole::Hole;
    first.image = "ui/paw";
    const Vec2* points = first.points.data();
    list.Add().order = 2;
    list.Clear();
    EXPECT_TRUE(list.Items().empty());

    DrawItem& again = list.Add();
    EXPECT_EQ(list.Items().size(), 1u);
    const DrawItem fresh;
    EXPECT_EQ(again.kind, fresh.kind);
    EXPECT_TRUE(again.text.empty());
    EXPECT_TRUE(again.points.empty());
    EXPECT_TRUE(again.image.empty());
    EXPECT_EQ(again.order, fresh.order);
    EXPECT_EQ(again.screenSpace, fresh.screenSpace);
    EXPECT_EQ(again.maskId, fresh.maskId);
    EXPECT_EQ(again.maskRole, fresh.maskRole);
    EXPECT_EQ(again.mesh, nullptr);
    again.points.push_back({7, 8});
    EXPECT_EQ(again.points.data(), points) << "the points' room is kept";
}
