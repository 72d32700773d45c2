#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Buffers handed back by objects that are gone, kept for the next ones of the same size:
// an object spawned in a steady frame then sizes its buffer without an allocation.
template <class T>
class BufferPool {
public:
    // Never destroyed: objects that outlive static destruction may still give theirs back.
    static BufferPool& Shared() {
        static BufferPool* pool = new BufferPool;
        return *pool;
    }

    // An empty buffer with room for `n`: a kept one of that size, else a new one.
    std::vector<T> Take(size_t n) {
        Size& s = SizeOf(n);
        ++s.out;
        if (s.kept.empty()) Stock(s);
        std::vector<T> v = std::move(s.kept.back());
        s.kept.pop_back();
        v.clear();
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
        if (v.capacity() == 0) return;
        Size& s = SizeOf(v.capacity());
        if (s.out > 0) --s.out;
        // Past kKept the buffer is freed: a scene that drops many at once does not hold
        // their memory for good.
        if (s.kept.size() < kKept) s.kept.push_back(std::move(v));
    }

    // Buffers of room `n` waiting to be taken.
    size_t Kept(size_t n) const {
        for (const Size& s : _sizes)
            if (s.capacity == n) return s.kept.size();
        return 0;
    }

private:
    static constexpr size_t kKept = 64;
    struct Size {
        size_t capacity = 0;
        size_t out = 0;  // taken and not given back
        std::vector<std::vector<T>> kept;
    };

    // A new high of buffers of one size: as many are made as are out, so that a growing
    // crowd of owners (items spawned faster than they go) meets a new high at each
    // doubling rather than with each newcomer, and a lone owner costs one buffer.
    static void Stock(Size& s) {
        size_t make = std::clamp<size_t>(s.out, 1, kKept);
        while (s.kept.size() < make) {
            std::vector<T> v;
            v.reserve(s.capacity);
            s.kept.push_back(std::move(v));
        }
    }

    Size& SizeOf(size_t capacity) {
        for (Size& s : _sizes)
            if (s.capacity == capacity) return s;
        Size& s = _sizes.emplace_back();
        s.capacity = capacity;
        s.kept.reserve(kKept);
        return s;
    }

    std::vector<Size> _sizes;
};
