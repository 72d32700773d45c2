#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Buffers handed back by objects that are gone, kept for the next ones of the same kind:
// an object spawned in a steady frame then sizes its buffer without an allocation.
template <class T>
class BufferPool {
public:
    // Never destroyed: objects that outlive static destruction may still give theirs back.
    static BufferPool& Shared() {
        static BufferPool* pool = new BufferPool;
        return *pool;
    }

    // An empty buffer with room for `n`: the smallest kept one that fits, else a new one.
    std::vector<T> Take(size_t n) {
        size_t best = _free.size();
        for (size_t i = 0; i < _free.size(); ++i)
            if (_free[i].capacity() >= n &&
                (best == _free.size() || _free[i].capacity() < _free[best].capacity()))
                best = i;
        std::vector<T> v;
        if (best < _free.size()) {
            std::swap(_free[best], _free.back());
            v = std::move(_free.back());
            _free.pop_back();
        }
        v.clear();
        v.reserve(n);
        return v;
    }

    // Gives `v` room for `n`, keeping what it holds; the smaller buffer goes back to the pool.
    void Reserve(std::vector<T>& v, size_t n) {
        if (v.capacity() >= n) return;
        std::vector<T> bigger = Take(n);
        bigger.assign(v.begin(), v.end());
        Give(std::move(v));
        v = std::move(bigger);
    }

    void Give(std::vector<T>&& v) {
        // Past kKept the buffer is freed: a scene that drops many at once does not hold
        // their memory for good.
        if (v.capacity() > 0 && _free.size() < kKept) _free.push_back(std::move(v));
    }

private:
    static constexpr size_t kKept = 64;
    BufferPool() { _free.reserve(kKept); }
    std::vector<std::vector<T>> _free;
};
