/*
 * Manages the lifetime of a coroutine frame and parks it when it waits. Each await_suspend fills
 * in the promise first and calls Schedule last, because the scheduler picks a queue from those
 * fields.
 */
#include "engine/seq/Sequence.h"

#include <cstdio>
#include <exception>

#include "engine/seq/SequenceScheduler.h"

void Sequence::promise_type::unhandled_exception() {
    std::fprintf(stderr, "fruitbear: exception escaped a sequence\n");
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_handle) _handle.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    auto& s = SequenceScheduler::Current();
    p.wait = Sequence::WaitKind::Seconds;
    p.wakeTime = s.Now() + seconds;
    // Keeps the wait from ending in the frame it began: WaitSeconds(0) in frame 10 resumes in
    // frame 11.
    p.waitFrame = s.Frame();
    s.Schedule(h);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    auto& s = SequenceScheduler::Current();
    p.wait = Sequence::WaitKind::Frame;
    p.waitFrame = s.Frame();
    s.Schedule(h);
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    auto& s = SequenceScheduler::Current();
    p.wait = Sequence::WaitKind::Condition;
    // The scheduler polls the condition from the promise.
    p.condition = std::move(condition);
    p.waitFrame = s.Frame();
    s.Schedule(h);
}
