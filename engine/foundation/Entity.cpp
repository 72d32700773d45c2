#include "engine/foundation/Entity.h"

#include <cstddef>
#include <deque>
#include <new>

namespace EntityTable {
namespace {
// A deque keeps slot addresses stable while the table grows. The table is never torn
// down: references held by statics are released after every other static has gone.
std::deque<Slot>& Slots() {
    static auto* slots = new std::deque<Slot>;
    return *slots;
}
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
size_t g_live = 0;
}  // namespace

Slot& At(uint32_t index) {
    return Slots()[index];
}

uint32_t Acquire(Entity* e) {
    ++g_live;
    auto& free = FreeList();
    if (!free.empty()) {
        uint32_t i = free.back();
        free.pop_back();
        Slots()[i].entity = e;
        Slots()[i].refs = 0;
        return i;
    }
    Slots().push_back(Slot{e, 1, 0});
    return static_cast<uint32_t>(Slots().size() - 1);
}

void Release(uint32_t index) {
    --g_live;
    Slot& s = Slots()[index];
    s.entity = nullptr;
    s.refs = 0;
    // Generation 0 is reserved for "never set".
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(index);
}

size_t LiveCount() {
    return g_live;
}
}  // namespace EntityTable

namespace {
// Sanitizer builds keep the plain heap, so that a use after free is still caught.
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

// Blocks in steps of 16 bytes up to 1 KB, cut from 64 KB slabs that live as long as the
// process; larger entities use the heap.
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
    return classes[(size + kStep - 1) / kStep - 1];
}
}  // namespace

void* Entity::operator new(std::size_t size) {
    if (!kPooled || size > kStep * kClasses) return ::operator new(size);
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

void Entity::operator delete(void* p, std::size_t size) {
    if (!kPooled || size > kStep * kClasses) return ::operator delete(p);
    SizeClass& c = ClassOf(size);
    c.free = new (p) FreeBlock{c.free};
}

Entity::Entity() : _slot(EntityTable::Acquire(this)) {}
Entity::~Entity() {
    EntityTable::Release(_slot);
}
uint32_t Entity::Generation() const {
    return EntityTable::At(_slot).generation;
}
uint32_t Entity::RefCount() const {
    return EntityTable::At(_slot).refs;
}
