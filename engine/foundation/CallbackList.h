#pragma once
#include <cstring>
#include <functional>
#include <vector>

#include "engine/foundation/Entity.h"

// (target, method) pairs. Adding appends even a pair already present; removing takes
// out the last matching pair; invoking walks the entries held when it began. An entry
// whose target was destroyed is still called (the target stays readable); one whose
// target was freed with its scene is dropped.
template <class... Args>
class CallbackList {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        _entries.push_back(Entry{RefBase(target), Key(method),
                                 [target, method](Args... a) { (target->*method)(a...); }});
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
        DropFreed();
        std::vector<Entry> snapshot = _entries;
        for (auto& e : snapshot) {
            if (e.target.Raw()) e.call(args...);
        }
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.target.Raw() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { _entries.clear(); }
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
    void DropFreed() {
        std::erase_if(_entries, [](const Entry& e) { return e.target.Raw() == nullptr; });
    }
    struct Entry {
        RefBase target;
        MethodKey method;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> _entries;
};
