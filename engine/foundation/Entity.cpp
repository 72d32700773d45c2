#include "engine/foundation/Entity.h"

#include <cstddef>
#include <memory>

#include "engine/foundation/SmallBlocks.h"

namespace EntityTable {
namespace {
// Slots come in blocks that never move, so that slot addresses stay put as the table
// grows; a block holds a busy scene's entities, so that a new high of live entities
// seldom allocates mid-game. The table is never torn down: references held by statics
// are released after every other static has gone.
constexpr uint32_t kBlockBits = 12;
constexpr uint32_t kBlockSlots = uint32_t(1) << kBlockBits;
struct Table {
    std::vector<std::unique_ptr<Slot[]>> blocks;
    uint32_t size = 0;
    // Room for every slot to be free at once, so that releasing one never allocates.
    std::vector<uint32_t> free;
};
Table& TheTable() {
    static auto* table = new Table;
    return *table;
}
size_t g_live = 0;
}  // namespace

Slot& At(uint32_t index) {
    return TheTable().blocks[index >> kBlockBits][index & (kBlockSlots - 1)];
}

uint32_t Acquire(Entity* e) {
    ++g_live;
    Table& t = TheTable();
    if (!t.free.empty()) {
        uint32_t i = t.free.back();
        t.free.pop_back();
        Slot& s = At(i);
        s.entity = e;
        s.refs = 0;
        return i;
    }
    if (t.size == t.blocks.size() * kBlockSlots) {
        t.blocks.push_back(std::make_unique<Slot[]>(kBlockSlots));
        t.free.reserve(t.blocks.size() * kBlockSlots);
    }
    uint32_t i = t.size++;
    At(i) = Slot{e, 1, 0};
    return i;
}

void Release(uint32_t index) {
    --g_live;
    Slot& s = At(index);
    s.entity = nullptr;
    s.refs = 0;
    // Generation 0 is reserved for "never set".
    if (++s.generation == 0) s.generation = 1;
    TheTable().free.push_back(index);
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
