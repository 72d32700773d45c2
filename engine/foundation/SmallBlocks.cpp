/*
 * Rounds each small request up to a multiple of 16 bytes and serves it from that size's free list,
 * or else from the unused end of its newest slab. Empty and larger requests go to the plain heap.
 * Allocate and Free both choose by size alone, so a block must be freed with the size it was
 * requested with.
 */
#include "engine/foundation/SmallBlocks.h"

#include <new>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* fresh = nullptr;  // the unused end of the newest slab
    char* end = nullptr;
};

SizeClass& ClassOf(std::size_t size) {
    static SizeClass classes[kClasses];
    // Sizes 1 to 16 give index 0, 17 gives 32 / 16 - 1 = 1, and 1024 gives 63. Size 0 would wrap
    // around, so Pooled has to be asked first.
    return classes[(size + kStep - 1) / kStep - 1];
}

bool Pooled(std::size_t size) {
    return kPooled && size > 0 && size <= kStep * kClasses;
}
}  // namespace

namespace SmallBlocks {
void* Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    SizeClass& c = ClassOf(size);
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    std::size_t block = (size + kStep - 1) / kStep * kStep;
    if (!c.fresh || c.fresh + block > c.end) {
        c.fresh = static_cast<char*>(::operator new(kSlabBytes));
        c.end = c.fresh + kSlabBytes;
    }
    void* p = c.fresh;
    c.fresh += block;
    return p;
}

void Free(void* p, std::size_t size) {
    if (!p) return;
    if (!Pooled(size)) return ::operator delete(p);
    SizeClass& c = ClassOf(size);
    // The link is written into the freed block itself, which has room because no block is under 16
    // bytes.
    c.free = new (p) FreeBlock{c.free};
}
}  // namespace SmallBlocks
