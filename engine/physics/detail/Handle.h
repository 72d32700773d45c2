#pragma once
#include <cstdint>

#include "engine/foundation/Entity.h"

// Box2D user data carries an entity's slot and generation, so a stale fixture or joint
// resolves to nothing instead of to freed memory. Where pointers are 32 bits wide (the web
// build) the generation keeps only its low 12 bits beside a 20-bit slot.
namespace PhysicsHandle {
inline constexpr unsigned kBits = sizeof(uintptr_t) * 8;
inline constexpr unsigned kSlotShift = kBits >= 64 ? 32 : 12;
inline constexpr uintptr_t kGenerationMask = (uintptr_t{1} << kSlotShift) - 1;

inline uintptr_t Of(const Entity* e) {
    return (static_cast<uintptr_t>(e->SlotIndex()) << kSlotShift) |
           (e->Generation() & kGenerationMask);
}
inline Entity* Resolve(uintptr_t handle) {
    if (handle == 0) return nullptr;
    auto& slot = EntityTable::At(static_cast<uint32_t>(handle >> kSlotShift));
    return (slot.generation & kGenerationMask) == (handle & kGenerationMask) ? slot.entity
                                                                             : nullptr;
}
}  // namespace PhysicsHandle
