#pragma once
#include <cstdint>

#include "engine/scene/Entity.h"

// Box2D user data carries an entity's slot and generation, so a stale fixture or joint
// resolves to nothing instead of to freed memory.
namespace PhysicsHandle {
inline uintptr_t Of(const Entity* e) {
    return (static_cast<uintptr_t>(e->SlotIndex()) << 32) | e->Generation();
}
inline Entity* Resolve(uintptr_t handle) {
    if (handle == 0) return nullptr;
    auto& slot = EntityTable::At(static_cast<uint32_t>(handle >> 32));
    return slot.generation == static_cast<uint32_t>(handle) ? slot.entity : nullptr;
}
}  // namespace PhysicsHandle
