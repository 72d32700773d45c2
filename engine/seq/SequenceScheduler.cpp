#include "engine/seq/SequenceScheduler.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/seq/Elapsed.h"

namespace {
SequenceScheduler* g_current = nullptr;

constexpr uint64_t kNever = UINT64_MAX;

struct EarlierFrame {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.frame > b.frame;
    }
};

// Puts entries in the order of their start ids. A frame's wake-ups arrive in the order
// their waits began, which is far from start order, and comparison sorts lose most of
// their time to branches that go either way at random; the start ids of what runs lie
// close together, so a radix sort takes two or three passes without a branch. A few
// entries (often in order already: what resumed in order and waits a frame) sort faster
// by comparison than the radix sort clears its counts.
template <class T>
void SortByStartId(std::vector<T>& entries, std::vector<T>& space) {
    constexpr size_t kFew = 32;
    if (entries.size() < 2) return;
    if (entries.size() <= kFew) {
        std::sort(entries.begin(), entries.end(),
                  [](const T& a, const T& b) { return a.startId < b.startId; });
        return;
    }
    uint64_t low = UINT64_MAX, high = 0;
    for (const T& e : entries) {
        low = std::min(low, e.startId);
        high = std::max(high, e.startId);
    }
    // As few passes of up to 8 bits as the spread of the ids needs, the bits shared
    // evenly among them, so that the counts to clear and add up stay few.
    if (high == low) return;
    int bits = std::bit_width(high - low);
    int passes = (bits + 7) / 8;
    int digitBits = (bits + passes - 1) / passes;
    uint64_t mask = (uint64_t(1) << digitBits) - 1;
    space.resize(entries.size());
    for (int shift = 0; shift < bits; shift += digitBits) {
        uint32_t start[257] = {};
        for (const T& e : entries) ++start[((e.startId - low) >> shift & mask) + 1];
        for (uint64_t i = 1; i <= mask; ++i) start[i] += start[i - 1];
        for (const T& e : entries) space[start[(e.startId - low) >> shift & mask]++] = e;
        entries.swap(space);
    }
}
}  // namespace

SequenceScheduler& SequenceScheduler::Current() {
    assert(g_current && "no sequence scheduler is running");
    return *g_current;
}
void SequenceScheduler::SetCurrent(SequenceScheduler* s) {
    g_current = s;
}

uint32_t SequenceScheduler::NewRecord() {
    if (!_free.empty()) {
        uint32_t i = _free.back();
        _free.pop_back();
        return i;
    }
    _records.emplace_back();
    _ownership.emplace_back();
    // Room for every record to be free at once, so that finishing one never allocates.
    _free.reserve(_records.capacity());
    return static_cast<uint32_t>(_records.size() - 1);
}

bool SequenceHandle::IsRunning() const {
    return SequenceScheduler::Current().IsRunning(*this);
}

void SequenceHandle::Stop() const {
    SequenceScheduler::Current().Stop(*this);
}

bool SequenceScheduler::IsRunning(const SequenceHandle& h) const {
    return h._record < _records.size() && _records[h._record].live &&
           _records[h._record].startId == h._startId;
}

void SequenceScheduler::Stop(const SequenceHandle& h) {
    if (IsRunning(h)) StopRecord(h._record);
}

void SequenceScheduler::LinkToOwner(uint32_t index) {
    Ownership& o = _ownership[index];
    o.slot = o.owner->SlotIndex();
    if (o.slot >= _ownerFirst.size()) _ownerFirst.resize(o.slot + 1, kNone);
    uint32_t& first = _ownerFirst[o.slot];
    o.prev = kNone;
    o.next = first;
    if (first != kNone) _ownership[first].prev = index;
    first = index;
}

void SequenceScheduler::UnlinkFromOwner(uint32_t index) {
    Ownership& o = _ownership[index];
    if (o.prev != kNone)
        _ownership[o.prev].next = o.next;
    else
        _ownerFirst[o.slot] = o.next;
    if (o.next != kNone) _ownership[o.next].prev = o.prev;
    o = Ownership{};
}

SequenceHandle SequenceScheduler::Start(const Entity* owner, Sequence seq) {
    Sequence::Handle h = seq.Release();
    if (!h) return {};
    uint32_t index = NewRecord();
    Record& r = _records[index];
    r.handle = h;
    _ownership[index].owner = owner;
    r.startId = _nextStartId++;
    r.live = true;
    ++r.epoch;
    ++_running;
    LinkToOwner(index);
    h.promise().record = index;
    SequenceHandle handle(index, r.startId);
    Resume(index);
    return handle;
}

void SequenceScheduler::Resume(uint32_t index) {
    Sequence::Handle h = _records[index].handle;
    h.promise().wait = Sequence::WaitKind::None;
    _records[index].stepping = true;
    h.resume();
    // The step may have started sequences: the record list may have moved.
    Record& r = _records[index];
    r.stepping = false;
    if (r.stopRequested || h.done()) Finish(index);
}

// A frame that is running (this sequence's step, or one that started the caller's) is
// destroyed only once it has suspended.
void SequenceScheduler::StopRecord(uint32_t index) {
    if (_records[index].stepping)
        _records[index].stopRequested = true;
    else
        Finish(index);
}

void SequenceScheduler::Finish(uint32_t index) {
    Record& r = _records[index];
    if (!r.live) return;
    r.live = false;
    r.stopRequested = false;
    ++r.epoch;
    Sequence::Handle h = r.handle;
    r.handle = {};
    UnlinkFromOwner(index);
    --_running;
    if (!r.filed) _free.push_back(index);
    h.destroy();
}

// The first frame after the wait's own whose time reaches the wake time, compared as the
// frame pass would compare it: a wait ends in the same frame whether it is found by
// searching a frame's timers or filed under that frame in advance.
uint64_t SequenceScheduler::EndFrame(double wakeTime, uint64_t waitFrame) const {
    auto reached = [&](uint64_t frame) {
        return wakeTime <= static_cast<double>(frame) * _frameTime + kTimeTolerance;
    };
    uint64_t first = waitFrame + 1;
    if (reached(first)) return first;
    // Without time going forward (or for a wake time of infinity) it never ends.
    double estimate = (wakeTime - kTimeTolerance) / _frameTime;
    if (!(_frameTime > 0 && estimate < 0x1p62)) return kNever;
    uint64_t frame = std::max(first, static_cast<uint64_t>(estimate));
    // The estimate is rounded down, and its own rounding may be a frame off either way.
    while (frame > first && reached(frame - 1)) --frame;
    while (!reached(frame)) ++frame;
    return frame;
}

void SequenceScheduler::File(const Due& d, uint64_t endFrame) {
    assert(endFrame >= _wheelFrame);
    if (endFrame < _wheelFrame + kWheelFrames) {
        Link(d.record, endFrame % kWheelFrames);
    } else {
        _later.push_back(LaterTimer{endFrame, d});
        std::push_heap(_later.begin(), _later.end(), EarlierFrame{});
    }
}

void SequenceScheduler::Link(uint32_t index, uint64_t slot) {
    Record& r = _records[index];
    r.nextInSlot = _slots[slot];
    r.filed = true;
    _slots[slot] = index;
}

// Lists the live; frees the records of those that ended while they waited.
void SequenceScheduler::TakeSlot(uint64_t slot, std::vector<Due>& into) {
    for (uint32_t i = _slots[slot]; i != kNone;) {
        Record& r = _records[i];
        if (r.live)
            into.push_back(Due{r.startId, i, r.epoch});
        else
            _free.push_back(i);
        r.filed = false;
        i = r.nextInSlot;
    }
    _slots[slot] = kNone;
}

// A new frame time moves the frame every wait ends in. One that would have ended in a
// frame gone by ends in this one.
void SequenceScheduler::Replan() {
    _spare.clear();
    for (uint64_t slot = 0; slot < kWheelFrames; ++slot) TakeSlot(slot, _spare);
    for (const LaterTimer& t : _later) _spare.push_back(t.due);
    _later.clear();
    for (const Due& d : _spare) {
        if (!IsCurrent(d)) continue;
        const auto& p = _records[d.record].handle.promise();
        File(d, std::max(EndFrame(p.wakeTime, p.waitFrame), _wheelFrame));
    }
}

void SequenceScheduler::Schedule(Sequence::Handle h) {
    auto& p = h.promise();
    Record& r = _records[p.record];
    Due d{r.startId, p.record, ++r.epoch};
    switch (p.wait) {
        case Sequence::WaitKind::Seconds:
            File(d, EndFrame(p.wakeTime, p.waitFrame));
            break;
        case Sequence::WaitKind::Frame:
            _frameWaits.push_back(d);
            break;
        case Sequence::WaitKind::Condition:
            _conditionWaits.push_back(d);
            break;
        case Sequence::WaitKind::None:
            break;
    }
}

void SequenceScheduler::StopAll(const Entity* owner) {
    uint32_t slot = owner->SlotIndex();
    if (slot >= _ownerFirst.size()) return;
    // In record order: the order the frames' destructors run in stays put however the
    // records were reused. A record in the slot's list under another owner belongs to one
    // that went with it still running.
    const size_t base = _stopping.size();
    for (uint32_t i = _ownerFirst[slot]; i != kNone; i = _ownership[i].next)
        if (_ownership[i].owner == owner) _stopping.push_back(i);
    std::sort(_stopping.begin() + static_cast<long>(base), _stopping.end());
    for (size_t k = base; k < _stopping.size(); ++k) {
        uint32_t i = _stopping[k];
        if (_records[i].live && _ownership[i].owner == owner) StopRecord(i);
    }
    _stopping.resize(base);
}

void SequenceScheduler::StopEverything() {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        if (_records[i].live) Finish(i);
    }
    for (uint64_t slot = 0; slot < kWheelFrames; ++slot) TakeSlot(slot, _spare);
    _later.clear();
    _frameWaits.clear();
    _conditionWaits.clear();
}

void SequenceScheduler::BeginFrame(double now, uint64_t frame, double frameTime) {
    assert(now == static_cast<double>(frame) * frameTime);
    _now = now;
    _frame = frame;
    if (frameTime != _frameTime) {
        _frameTime = frameTime;
        Replan();
    }
}

// Takes the slots of every frame up to this one (of this one alone, unless a pass was
// missed), and files the waits that come within the wheel's reach as it turns.
void SequenceScheduler::TakeTimers() {
    while (_wheelFrame <= _frame) {
        uint64_t slot = _wheelFrame % kWheelFrames;
        if (_slots[slot] != kNone) TakeSlot(slot, _due);
        ++_wheelFrame;
        if (!_later.empty() && _later.front().frame < _wheelFrame + kWheelFrames) BringNear();
    }
}

void SequenceScheduler::BringNear() {
    while (!_later.empty() && _later.front().frame < _wheelFrame + kWheelFrames) {
        std::pop_heap(_later.begin(), _later.end(), EarlierFrame{});
        LaterTimer t = _later.back();
        _later.pop_back();
        if (IsCurrent(t.due)) File(t.due, t.frame);
    }
}

void SequenceScheduler::ResumeDue() {
    _due.clear();
    TakeTimers();
    size_t kept = 0;
    for (auto& d : _frameWaits) {
        if (!IsCurrent(d)) continue;
        if (_records[d.record].handle.promise().waitFrame < _frame) {
            _due.push_back(d);
        } else {
            _frameWaits[kept++] = d;
        }
    }
    _frameWaits.resize(kept);
    kept = 0;
    for (size_t i = 0; i < _conditionWaits.size(); ++i) {
        Due d = _conditionWaits[i];
        if (!IsCurrent(d)) continue;
        auto& p = _records[d.record].handle.promise();
        if (p.waitFrame < _frame && p.condition()) {
            _due.push_back(d);
        } else {
            _conditionWaits[kept++] = d;
        }
    }
    _conditionWaits.resize(kept);

    SortByStartId(_due, _spare);
    for (size_t i = 0; i < _due.size(); ++i) {
        Due d = _due[i];
        if (IsCurrent(d)) Resume(d.record);
    }
}
