#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/foundation/Entity.h"
#include "engine/foundation/SmallBlocks.h"

// Takes its (target, method) pair out of a list again when it is dropped, reset or
// disconnected. The list must outlive the connection: a process-wide list, or one that
// belongs to the connection's own owner.
class CallbackConnection {
public:
    CallbackConnection() = default;
    explicit CallbackConnection(std::function<void()> remove) : _remove(std::move(remove)) {}
    CallbackConnection(CallbackConnection&& o) noexcept : _remove(std::exchange(o._remove, {})) {}
    CallbackConnection& operator=(CallbackConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _remove = std::exchange(o._remove, {});
        }
        return *this;
    }
    ~CallbackConnection() { Disconnect(); }
    void Disconnect() {
        if (auto remove = std::exchange(_remove, {})) remove();
    }
    bool Connected() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

// (target, method) pairs. Adding appends even a pair already present; removing takes
// out the last matching pair; invoking walks the entries held when it began. An entry
// whose target was destroyed is still called (the target stays readable); one whose
// target was freed with its scene is dropped.
template <class... Args>
class CallbackList {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        _entries.push_back(Entry{RefBase(target), Key(method), &Call<T>});
    }
    // Adds the pair and returns the connection that removes it.
    template <class T>
    [[nodiscard]] CallbackConnection Connect(T* target, void (T::*method)(Args...)) {
        Add(target, method);
        return CallbackConnection([this, target, method] { Remove(target, method); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        MethodKey key = Key(method);
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i].target.Raw() == static_cast<Entity*>(target) &&
                _entries[i].method == key) {
                _entries.erase(_entries.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    void Invoke(Args... args) {
        ++_invocations;
        DropFreed();
        BlockVector<Entry> snapshot(_entries.begin(), _entries.end());
        for (auto& e : snapshot) {
            if (Entity* target = e.target.Raw()) e.call(target, e.method, args...);
        }
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.target.Raw() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { _entries.clear(); }
    // How many times Invoke was called (what a sequence awaiting the next invoke watches).
    uint64_t Invocations() const { return _invocations; }
    // Visits every target entity (for reference accounting).
    template <class F>
    void ForEachTarget(F&& f) const {
        for (auto& e : _entries) f(e.target);
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const {
            return std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
        }
    };
    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }
    template <class T>
    static void Call(Entity* target, const MethodKey& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.bytes, sizeof method);
        (static_cast<T*>(target)->*method)(args...);
    }
    void DropFreed() {
        std::erase_if(_entries, [](const Entry& e) { return e.target.Raw() == nullptr; });
    }
    struct Entry {
        RefBase target;
        MethodKey method;
        void (*call)(Entity*, const MethodKey&, Args...);
    };
    // Small blocks: a list that grows mid-game takes room another list gave back.
    BlockVector<Entry> _entries;
    uint64_t _invocations = 0;
};
