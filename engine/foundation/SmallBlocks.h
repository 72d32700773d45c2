#pragma once
#include <cstddef>
#include <vector>

// Blocks of up to 1 KB in steps of 16 bytes, cut from slabs that live as long as the
// process. What is allocated together of one size lies together (the components of one
// type), and a freed block serves the next request of its size without a trip to the
// heap, so a steady frame that creates and destroys things allocates nothing.
// Sanitizer builds use the plain heap, so that a use after free is still caught. Main
// thread only, like the rest of the engine.
namespace SmallBlocks {
void* Allocate(std::size_t size);
// `size` is the size given to Allocate.
void Free(void* p, std::size_t size);

// For containers whose storage should come from the blocks.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};
}  // namespace SmallBlocks

// A vector whose storage comes from the small blocks (while it stays under 1 KB).
template <class T>
using BlockVector = std::vector<T, SmallBlocks::Allocator<T>>;
