#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/foundation/SmallBlocks.h"

class SceneComponent;

// A resumable routine owned by the component that started it. It waits seconds of
// game time, one frame, or until a condition holds; the engine resumes it once per
// frame at most. Stopping destroys the frame without running further steps.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, Seconds, Frame, Condition };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        uint64_t waitFrame = 0;
        std::function<bool()> condition;
        uint32_t record = UINT32_MAX;  // scheduler slot while scheduled

        // Frames come from the small blocks: a frame that starts and ends sequences
        // reuses the blocks of the ones that ended.
        static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { SmallBlocks::Free(p, size); }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine frame to the caller (the scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

// Awaitables. Keep what a condition captures alive outside the co_await expression:
// g++ 12 destroys temporaries of a co_await expression twice, so a lambda capturing a
// shared_ptr by value inside `co_await WaitUntil([p] {...})` over-releases it. Name the
// awaitable as a local first (`WaitUntil done([p] {...}); co_await done;`).
// `co_await WaitSeconds(1)` waits one second of game time; `co_await NextFrame()`
// resumes in the next frame; `co_await WaitUntil(pred)` resumes in the first later frame
// in which pred() is true.
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// `co_await NextInvoke(list)` resumes in the first sequence pass after the list's next
// Invoke. The list must outlive the wait.
template <class List>
WaitUntil NextInvoke(const List& list) {
    const List* watched = &list;
    uint64_t seen = list.Invocations();
    return WaitUntil([watched, seen] { return watched->Invocations() > seen; });
}
