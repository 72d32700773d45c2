#include "engine/foundation/Entity.h"

#include <cstddef>
#include <deque>

#include "engine/foundation/SmallBlocks.h"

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
    // Room for every slot to be free at once, so that releasing one never allocates.
    if (free.capacity() < Slots().size()) free.reserve(2 * Slots().size());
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

void* Entity::operator new(std::size_t size) {
    return SmallBlocks::Allocate(size);
}

void Entity::operator delete(void* p, std::size_t size) {
    SmallBlocks::Free(p, size);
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
