#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Base of everything a scene holds (objects and components). Each entity owns a
// slot in a process-wide table; references name the slot and its generation, so a
// reference to a freed entity reads as none instead of dangling.
class Entity {
public:
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    // Entities of one size share slabs: the components of one type lie together, so a pass
    // over them walks dense memory, and a freed entity's block serves the next one of its
    // size without a trip to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // False once destroyed; the entity stays readable until its memory is freed.
    bool IsAlive() const { return !_destroyed; }
    uint32_t SlotIndex() const { return _slot; }
    uint32_t Generation() const;
    uint32_t RefCount() const;

private:
    uint32_t _slot;

protected:
    // Last, so that a derived class's small fields fill the padding after it.
    bool _destroyed = false;
};

namespace EntityTable {
struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
    uint32_t refs = 0;
};
Slot& At(uint32_t index);
uint32_t Acquire(Entity* e);
void Release(uint32_t index);
size_t LiveCount();
}  // namespace EntityTable

// Untyped counted reference; Ref<T> adds the type. Counting keeps a destroyed
// target's memory while anything still points at it.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Entity* e) { Attach(e); }
    RefBase(const RefBase& o) : _slot(o._slot), _gen(o._gen) { Retain(); }
    RefBase& operator=(const RefBase& o) {
        if (this != &o) {
            RefBase copy(o);
            Swap(copy);
        }
        return *this;
    }
    RefBase(RefBase&& o) noexcept : _slot(o._slot), _gen(o._gen) { o._gen = 0; }
    RefBase& operator=(RefBase&& o) noexcept {
        if (this != &o) {
            Drop();
            _slot = o._slot;
            _gen = o._gen;
            o._gen = 0;
        }
        return *this;
    }
    ~RefBase() { Drop(); }

    void Reset(Entity* e = nullptr) {
        Drop();
        Attach(e);
    }
    // The target while its memory is kept, destroyed or not; null once freed or never set.
    Entity* Raw() const {
        if (_gen == 0) return nullptr;
        auto& s = EntityTable::At(_slot);
        return s.generation == _gen ? s.entity : nullptr;
    }
    bool IsAlive() const {
        Entity* e = Raw();
        return e && e->IsAlive();
    }
    bool IsSet() const { return _gen != 0; }
    bool operator==(const RefBase& o) const { return Raw() == o.Raw(); }

private:
    void Attach(Entity* e) {
        if (!e) return;
        _slot = e->SlotIndex();
        _gen = e->Generation();
        Retain();
    }
    void Retain() {
        if (_gen != 0) {
            auto& s = EntityTable::At(_slot);
            if (s.generation == _gen) ++s.refs;
        }
    }
    void Drop() {
        if (_gen != 0) {
            auto& s = EntityTable::At(_slot);
            if (s.generation == _gen) --s.refs;
            _gen = 0;
        }
    }
    void Swap(RefBase& o) {
        std::swap(_slot, o._slot);
        std::swap(_gen, o._gen);
    }
    uint32_t _slot = 0;
    uint32_t _gen = 0;
};

// A field that refers to an object or a component. `if (ref)` asks whether the target
// is still alive; `->` reads it as long as its memory is kept.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* t) : RefBase(static_cast<Entity*>(t)) {}
    Ref& operator=(T* t) {
        Reset(static_cast<Entity*>(t));
        return *this;
    }
    T* Get() const { return static_cast<T*>(Raw()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const T* t) const { return Get() == t; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
};
