/*
 * Checks that a reference to a destroyed entity stays empty even after a new entity moves into the
 * same slot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/foundation/Entity.h"

namespace {
struct Thing : Entity {};
}  // namespace

TEST(EntityTable, AFreedSlotReusedByANewEntityLeavesOldReferencesReadingNone) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> old(first.get());
    // Copied now, because the entity is gone after the reset.
    uint32_t slot = first->SlotIndex();
    first.reset();
    EXPECT_EQ(old.Get(), nullptr);
    // Free slots are reused: the newest freed one goes first.
    auto second = std::make_unique<Thing>();
    // Without real reuse of the slot the checks below would prove nothing.
    ASSERT_EQ(second->SlotIndex(), slot);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old);
    Ref<Thing> fresh(second.get());
    EXPECT_EQ(fresh.Get(), second.get());
    EXPECT_FALSE(old == fresh);
}
